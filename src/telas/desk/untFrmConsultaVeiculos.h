#pragma once
// Lista de modelos de um tipo, aberta pela mesa para escolher o modelo da entrada.
//
// Uso pela mesa:
//   TfrmConsultaVeiculos lista(txtTipoVeiculo->currentText(),        // "C-CARRO" ou só "C"
//       [&](int id, const QString& nome) {                             // Enter num modelo
//           IdVeiculoAtual = id; NomeVeiculoAtual = nome; txtVeiculo->setText(nome);
//       }, this);
//   ExecutaModal(&lista);
// Esc fecha sem escolher (a função não é chamada).
#include "base/TelaBase.h"
#include <functional>

class GradeConsulta;
class QStatusBar;

class TfrmConsultaVeiculos : public TelaBase {
    Q_OBJECT
public:
    using Escolha = std::function<void(int idVeiculo, const QString& nomeVeiculo)>;
    TfrmConsultaVeiculos(const QString& tipoVeiculo, Escolha escolha, QWidget* pai = nullptr);

private:
    void montaTela();
    void CarregaVeiculos(const QString& tipo);
    void dbgVeiculosEnter();

    Escolha escolha;
    GradeConsulta* dbgVeiculos = nullptr;
    QStatusBar* StatusBar = nullptr;
};
