#pragma once
// Base das telas de relatório: página de filtro com a grade e o relatório paginado em A4,
// desenhado uma vez só com QPainter para a prévia, a impressora e o PDF; da prévia (modal)
// saem também a página da web e a planilha.
#include "base/TelaBase.h"
#include "reports/TabelaRelatorio.h"
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTabWidget;
class QTableView;
class ModeloRelatorio;
class QVBoxLayout;

class TfrmRelPadrao : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmRelPadrao(QWidget* pai = nullptr);

    // O que vai ao papel e aos arquivos; preenchida pela tela derivada depois do filtro.
    const TabelaRelatorio& Tabela() const { return tabela; }

    // Páginas que o relatório ocupa no dispositivo (uma ao menos, com os cabeçalhos).
    int Paginas(QPagedPaintDevice* dispositivo) const;
    // Desenha todas as páginas; false quando o dispositivo não pôde ser aberto.
    bool Desenha(QPagedPaintDevice* dispositivo);

    // Exportações; em falha, false e o motivo em erro.
    bool ExportaPdf(const QString& caminho, QString* erro = nullptr);
    bool ExportaHtml(const QString& caminho, QString* erro = nullptr);
    bool ExportaXlsx(const QString& caminho, QString* erro = nullptr);

    // A4 retrato com as margens do relatório.
    static void AjustaPagina(QPagedPaintDevice* dispositivo);
    // Escolha do arquivo de cada exportação (título, filtro, sufixo); vazio desiste.
    // Os testes trocam o diálogo de arquivo por uma resposta pronta.
    using EscolheArquivo = std::function<QString(const QString& titulo, const QString& filtro, const QString& sufixo)>;
    static void FixaEscolhaArquivo(EscolheArquivo escolha);

protected:
    // Área da página de filtro onde a tela derivada põe os seus controles e a grade.
    QVBoxLayout* AreaFiltro() const { return areaFiltro; }
    // Prévia modal do relatório, com impressão e as três exportações.
    void MostraPrevia();
    // Grade somente leitura sobre a tabela do relatório, com os títulos próprios da tela
    // (um por coluna da tabela). Os totais vazios aparecem vazios, como no papel.
    QTableView* NovaGrade(const char* nome, const QStringList& titulos);
    // Relê a grade depois que a tabela mudou.
    void AtualizaGrade();

    TabelaRelatorio tabela;

private:
    struct Medidas;
    Medidas mede(QPagedPaintDevice* dispositivo) const;
    void exporta(const QString& titulo, const QString& filtro, const QString& sufixo,
                 bool (TfrmRelPadrao::*grava)(const QString&, QString*));

    QTabWidget* pgcRelatorio = nullptr;
    QWidget* tsFiltro = nullptr;
    QWidget* tsRelatorio = nullptr;
    QVBoxLayout* areaFiltro = nullptr;
    ModeloRelatorio* modeloGrade = nullptr;
};
