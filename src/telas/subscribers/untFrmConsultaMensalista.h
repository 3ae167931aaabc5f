#pragma once
// Lista dos mensalistas para escolher um: Enter, qualquer letra ou duplo clique escolhe.
#include "base/TelaBase.h"
#include <functional>

class GradeConsulta;
class QStatusBar;

class TfrmConsultaMensalista : public TelaBase {
    Q_OBJECT
public:
    // aoEscolher recebe o código do mensalista escolhido.
    using Escolha = std::function<void(int)>;
    explicit TfrmConsultaMensalista(Escolha aoEscolher, QWidget* pai = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void hideEvent(QHideEvent* e) override;

private:
    void montaTela();
    void Seleciona();

    Escolha escolha;
    GradeConsulta* dbgMensalistas = nullptr;
    QStatusBar* StatusBar = nullptr;
};
