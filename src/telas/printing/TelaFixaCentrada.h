#pragma once
// Diálogo de borda fixa, sem botões de sistema, aberto no centro da área de trabalho.
#include "base/TelaBase.h"

class TelaFixaCentrada : public TelaBase {
    Q_OBJECT
public:
    explicit TelaFixaCentrada(QWidget* pai = nullptr);

protected:
    // Fixa o tamanho pelo conteúdo; chamada no fim da montagem da tela, antes de mostrá-la.
    void fixaTamanho();
    void showEvent(QShowEvent* e) override;
};
