#pragma once
// Abertura do caixa: data e saldo inicial; depois de aberto, o relatório da abertura.
#include "printing/TelaFixaCentrada.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class TfrmAberturaCaixa : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TfrmAberturaCaixa(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void btnSalvarClick();

    QDateEdit* txtData = nullptr;
    QLineEdit* txtInicio = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;
};
