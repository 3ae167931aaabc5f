#pragma once
// Os textos do caixa: o relatório da abertura, as linhas da consulta e o relatório do fechamento
// diário. A montagem é pura (dados → linhas); a leitura do banco fica em LeDadosFechamento.
#include "caixa/Caixa.h"
#include <QList>
#include <QStringList>
#include <QTime>

// Um crédito ou uma retirada.
struct LancamentoCaixa {
    Moeda valor;
    QString descricao;
};
struct VeiculoNoPatio {
    QString placa, veiculo, horaEntrada;
};
struct LancamentoExcluido {
    QString placa, horaEntrada, horaExclusao;
};
struct PagamentoMensalista {
    int mensalista = 0;
    QString nome;
    Moeda valor; // mensalidade + acréscimo − desconto
};

struct DadosFechamentoCaixa {
    int caixa = 0;
    Moeda inicial;
    TotaisCaixaRegistro totais;
    QList<LancamentoCaixa> creditos, retiradas;
    QList<VeiculoNoPatio> veiculos;
    QList<LancamentoExcluido> excluidos;
    QList<PagamentoMensalista> pagamentos;
};

// Relatório da abertura em ListaRelatorio, rodapé incluído (hoje do relógio, hora dada).
void MontaAberturaCaixa(int caixa, const QDate& data, Moeda inicial, const QTime& hora);
// As linhas da consulta do caixa.
QStringList LinhasConsultaCaixa(const TotaisCaixaRegistro& t, Moeda inicial);
// Relatório do fechamento em ListaRelatorio, rodapé incluído. Seção sem linhas fica de fora.
void MontaFechamentoCaixa(const DadosFechamentoCaixa& d, const QTime& hora);
// Totais, créditos, retiradas, veículos no pátio, exclusões e pagamentos do caixa. Sem guarda.
DadosFechamentoCaixa LeDadosFechamento(int caixa, Moeda inicial);
