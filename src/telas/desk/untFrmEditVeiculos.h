#pragma once
// Edição de um modelo de veículo: nome e tipo, gravados por PROC_VEICULOS.
#include "base/TelaBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Modelo em edição, compartilhado pela lista e pelo editor; 0 = modelo novo.
extern int IdVeiculoEdicao;

class TfrmEditVeiculos : public TelaBase {
    Q_OBJECT
public:
    // Com IdVeiculoEdicao > 0 abre aquele modelo; senão, um modelo novo.
    explicit TfrmEditVeiculos(QWidget* pai = nullptr);
    // Nome inicial de um modelo novo (a mesa cadastra o modelo que não achou).
    void IniciaNome(const QString& nome);
    void btnSalvarClick();
    // Ao fechar, por qualquer caminho, a edição volta a ser de modelo novo.
    void done(int resultado) override;

protected:

private:
    void montaTela();
    void CarregaVeiculo();

    QLineEdit* txtVeiculo = nullptr;
    QComboBox* txtTipoVeiculo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancela = nullptr;
};
