#pragma once
// O resultado de um relatório como tabela: título, período, colunas tipadas e as linhas lidas.
// A mesma tabela alimenta a grade, as páginas impressas e as exportações (página da web e planilha).
#include "core/BancoFirebird.h"
#include <QDate>
#include <QList>
#include <QString>
#include <vector>

struct ColunaRelatorio {
    enum Tipo { Texto, Inteiro, Dinheiro, Data };
    QString campo;
    QString titulo;
    Tipo tipo = Texto;
};

struct TabelaRelatorio {
    QString titulo;
    QString periodo; // linha do período já montada ("Perìodo : ... até ...")
    QList<ColunaRelatorio> colunas;
    std::vector<std::vector<Valor>> linhas;

    // Copia as colunas pedidas de cada linha do resultado.
    void carrega(const Consulta& consulta);
    int registros() const { return int(linhas.size()); }
    // Texto como é mostrado: dinheiro por FormataValor, datas no formato curto, nulo vazio.
    QString texto(int linha, int coluna) const;
};

// Uma página UTF-8 só, sem nada de fora: título, período e a tabela, todo texto escapado.
QString HtmlRelatorio(const TabelaRelatorio& tabela);
// Grava a página; false e o motivo em erro quando o arquivo não pôde ser escrito.
bool GravaHtml(const TabelaRelatorio& tabela, const QString& caminho, QString* erro = nullptr);
// Planilha .xlsx: dinheiro como número com formato de moeda, datas como datas.
bool GravaXlsx(const TabelaRelatorio& tabela, const QString& caminho, QString* erro = nullptr);
