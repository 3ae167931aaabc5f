#pragma once
// Consulta dos totais do caixa aberto. Só mostra; nada muda.
#include "printing/TelaFixaCentrada.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmConsultaCaixa : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TfrmConsultaCaixa(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();

    QLineEdit* txtData = nullptr;
    QLineEdit* txtInicio = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* btnFechar = nullptr;
};
