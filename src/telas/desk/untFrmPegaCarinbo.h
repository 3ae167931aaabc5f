#pragma once
// Quantidade de carimbos que o cliente do convênio apresenta na saída.
#include "printing/TelaFixaCentrada.h"

class QLabel;
class QLineEdit;

class TFrmPegaCarinbo : public TelaFixaCentrada {
    Q_OBJECT
public:
    // pParm1: o nome do convênio, como aparece na tela de fechamento.
    explicit TFrmPegaCarinbo(QWidget* pai = nullptr, const QString& pParm1 = {});

    QString Parametro1;
    // Quantidade confirmada; 0 quando nenhuma foi confirmada.
    int QtdeCarimbos = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void txtCarimboEnter();

    QLabel* lblConvenio = nullptr;
    QLineEdit* txtCarimbo = nullptr;
};
