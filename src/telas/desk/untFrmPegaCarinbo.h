#pragma once
// Quantidade de carimbos que o cliente do convênio apresenta na saída.
#include "printing/TelaFixaCentrada.h"

class QLabel;
class QLineEdit;

class TFrmPegaCarinbo : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TFrmPegaCarinbo(QWidget* pai = nullptr);
    // pParm1: o nome do convênio, como aparece na tela de fechamento.
    TFrmPegaCarinbo(const QString& pParm1, QWidget* pai);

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
