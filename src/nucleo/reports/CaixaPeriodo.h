#pragma once
// Resumo dos caixas fechados de um período: uma linha por caixa, com o fundo, o total do
// estacionamento, os pagamentos de mensalistas, os créditos, as retiradas e o usuário.
#include "core/BancoFirebird.h"
#include "reports/TabelaRelatorio.h"
#include <QDate>

// Roda o comando na consulta dada (a do módulo de dados, ibAux, na tela).
void ConsultaCaixaPeriodo(Consulta& consulta, const QDate& inicial, const QDate& final);
// Colunas do relatório impresso e exportado, na ordem da página.
QList<ColunaRelatorio> ColunasCaixaPeriodo();
// "Perìodo : 01/02/2026 até 28/02/2026"
QString TextoPeriodo(const QDate& inicial, const QDate& final);
