#pragma once
// Vagas do pátio por tipo de veículo, guardadas no arquivo de configuração.
#include "base/TelaBase.h"

class QLineEdit;

class TfrmVagasDisponiveis : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmVagasDisponiveis(QWidget* pai = nullptr);

    void MostraVagas();
    void SalvaVagas();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();

    QLineEdit* txtCarro = nullptr;
    QLineEdit* txtMoto = nullptr;
    QLineEdit* txtPickup = nullptr;
};

// Comando "&Cadastros" > "Vagas Dispoíveis".
void AbreVagasDisponiveis(QWidget* pai);
