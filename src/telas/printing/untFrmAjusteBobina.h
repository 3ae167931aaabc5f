#pragma once
// Avanço de papel depois de cada recibo (AjusteBobina).
#include "printing/TelaFixaCentrada.h"

class QLineEdit;

class TfrmAjusteBobina : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TfrmAjusteBobina(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    // Enter no campo: grava no arquivo de configuração e no valor em memória.
    void txtBobinaEnter();

    QLineEdit* txtBobina = nullptr;
};

// Abre a tela modal do ajuste de bobina.
void AbreAjusteBobina(QWidget* pai = nullptr);
