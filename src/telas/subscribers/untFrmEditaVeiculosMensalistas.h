#pragma once
// Escolha de um veículo para o mensalista em edição: placa, modelo e tipo.
#include "base/TelaBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// O veículo escolhido; NovoIdVeiculo 0 quando nada foi escolhido.
struct VeiculoEscolhido {
    int NovoIdVeiculo = 0;
    QString NovoNomeVeiculo;
    QString NovaPlaca;
    int NovoTipoVeiculo = 0;
};

class TfrmEditaVeiculosMensalistas : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmEditaVeiculosMensalistas(QWidget* pai = nullptr);
    void btnSalvarClick();
    const VeiculoEscolhido& escolhido() const { return escolha; }


private:
    void montaTela();
    void CarregaModelos();

    VeiculoEscolhido escolha;
    QLineEdit* txtPlaca = nullptr;
    QComboBox* txtVeiculo = nullptr;
    QComboBox* txtTipoVeiculo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancela = nullptr;
};

// Algum mensalista já tem um veículo com a placa.
bool PlacaCadastrada(const QString& placa);
