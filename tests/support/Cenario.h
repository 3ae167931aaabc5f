#pragma once
// Apoio dos testes do banco: procedimentos chamados como as telas chamam
// (IniciaProcedimento, parâmetros por nome, ExecutaProcedimento) e os cenários montados com eles.
#include "core/BancoFirebird.h"
#include <QList>
#include <QMetaType>

struct Param {
    QString nome;
    Valor valor;
};
using Params = QList<Param>;
Q_DECLARE_METATYPE(Params)
Q_DECLARE_METATYPE(Valor)

// O caminho das telas: false quando o procedimento recusou (a mensagem já foi mostrada).
bool Chama(const QString& procedimento, const Params& params = {});
// Saídas da última chamada, lidas por nome.
ProcedimentoArmazenado& Saidas();
// Primeira coluna da primeira linha do SELECT, como texto ("" sem linhas).
QString Le(const QString& sql, const Parametros& params = {});
// Cada linha do SELECT como "coluna|coluna|...".
QStringList Linhas(const QString& sql, const Parametros& params = {});
// Todas as linhas de todas as tabelas do sistema, em ordem: o que uma recusa não pode mudar.
QString Estado();

namespace Cenario {

constexpr int Admin = 1, Operador2 = 2;
constexpr int Gol = 1, Cg150 = 2, Hilux = 3, ModeloSemUso = 4, Fit = 5;
constexpr int TabNormal = 1, TabEntrada = 2, TabParceiro = 3, TabSemUso = 4;
constexpr int ConvMinutos = 1, ConvTabela = 2;
constexpr int Joao = 1, Maria = 2, Ze = 3;

// Operadores ADMIN e CAIXA2; modelos GOL (C), CG 150 (M), HILUX (P), SEM USO (C), FIT (C);
// tabelas NORMAL (S: carro 00:00-01:00 5,00 e 01:01-02:00 8,00), ENTRADA (E: carro 10,00),
// PARCEIRO (S: carro 5,50, só do convênio LOJA B), SEM USO (S: carro 3,00);
// convênios LOJA A (60 minutos) e LOJA B (tabela PARCEIRO);
// mensalistas JOAO (MEN-0001, GOL), MARIA (MEN-0002, FIT), ZE (MEN-0003, GOL);
// placa procurada ZZZ-9999; uma entrada na agenda.
bool cadastros();

// Caixa 1 aberto por ADMIN em 15/03/2024 com 100,00 e este movimento:
//  1 ABC-1234 GOL    fechado sem convênio, tabela NORMAL: 8,40 com 0,40 de desconto
//  2 DEF-5678 GOL    pago na entrada (tabela ENTRADA) 10,25, fechado como período
//  3 GHI-9012 CG 150 fechado com o convênio LOJA A: 5,55 com 1,60 de desconto
//  4 JKL-3456 HILUX  pagou 7,00 na entrada e foi excluído
//  5 MEN-0001 GOL    mensalista, fechado
//  6 PQR-1111 GOL    entrada sem cobrança (tabela ENTRADA), valor lançado na conta de MARIA; aberto
//  7 STU-2222 HILUX  aberto
// créditos 50,00 e 25,25; retirada 30,10; JOAO paga 150,00 com 10,00 de desconto
// (vencimento 10/04/2024) e 150,00 com 5,35 de acréscimo (vencimento 10/05/2024).
bool movimento();

// Fecha o caixa 1 e abre o caixa 2 (CAIXA2, 16/03/2024, 80,00).
bool segundoCaixa();

// Entrada pelo caminho da tela; devolve CODIGO (0 na recusa).
int entrada(const QString& placa, int veiculo, const QString& tipoVeiculo, const QString& tipoLancamento = {},
            int tabela = 0, Moeda pago = {}, const QString& procedimento = QStringLiteral("PROC_ABRELANCAMENTOS"));

} // namespace Cenario
