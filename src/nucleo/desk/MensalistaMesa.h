#pragma once
// Veículos de mensalista no portão, sem tela: o reconhecimento da placa, o atraso da
// mensalidade e a transferência do valor da entrada para a conta do mensalista.
#include "core/Moeda.h"
#include <QDate>
#include <QString>

// Veículo de um mensalista ativo, como a mesa o mostra.
struct VeiculoMensalista {
    int idMensalista = 0;
    QString nome;        // MEN_NOME
    int idVeiculo = 0;   // modelo do veículo
    QString nomeVeiculo; // VEI_NOME
    int tipoVeiculo = 0; // 0 carro, 1 moto, 2 pickup
    QDate vencimento;    // MEN_PRIMEIROPAGTO
};

// Placa de um veículo de mensalista ativo (situação 0); false quando não é (ou ele está inativo).
bool BuscaMensalistaAtivo(const QString& placa, VeiculoMensalista& veiculo);

// Só depois do vencimento há atraso: vencer hoje ainda não é.
bool MensalidadeEmAtraso(const QDate& vencimento, const QDate& hoje);

// Entrada de um mensalista cujo valor de entrada vai para a conta dele.
struct Transferencia {
    QString placa;
    QString hora;            // HH:MM da entrada
    QDate data;              // dia da entrada
    int idVeiculo = 0;
    QString tipoVeiculo;     // C, M ou P
    int idTabela = 0;        // tabela cobrada na entrada
    int idMensalista = 0;
    Moeda valor;             // valor da entrada, lançado na conta
    QDate dataCaixa;         // data do lançamento na conta
    int idCaixa = 0;
};

// Os dois passos, na transação já iniciada e sem confirmar: a entrada de período (nada pago no
// portão), que devolve o número do documento, e o valor na conta do mensalista no caixa aberto.
int LancaEntradaPeriodoMensalista(const Transferencia& t);
void LancaPeriodoMensalista(const QString& placa, int idMensalista, int idVeiculo, Moeda valor, const QDate& dataCaixa,
                            int idCaixa);

// Os dois passos numa só transação: ou a entrada e o valor na conta ficam gravados, ou nada
// fica (o carro não sai do pátio como pago sem ninguém cobrado). Devolve o número do documento;
// na falha desfaz e lança o erro do banco para quem chamou mostrar.
int TransfereValorMensalista(const Transferencia& t);
