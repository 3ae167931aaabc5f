#pragma once
// Valores que a mesa de lançamentos guarda enquanto trata uma placa. São de todo o programa:
// a tela de fechamento, a lista de modelos e o alerta de procurados leem e escrevem estes.
#include "core/Moeda.h"
#include <QString>

extern QString PlacaAtual;
extern QString HoraEntradaAtual;
extern int IdVeiculoAtual;
extern QString NomeVeiculoAtual;
extern bool EntradaMensalista;
extern int IdTabelaEntrada;
extern Moeda ValorEntrada;
extern int CodigoEntrada;
extern int IdLancamentoAtual;
extern QString TipoVeiculoAtual;
extern QString PlacaProcurada;

// Volta os valores da mesa ao estado do início do programa.
void LimpaValoresMesa();
