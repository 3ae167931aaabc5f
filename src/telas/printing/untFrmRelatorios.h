#pragma once
// O visualizador dos relatórios de texto e as rotinas que mostram um relatório montado.
#include "printing/TelaFixaCentrada.h"
#include <QTime>

class QListWidget;
class QPushButton;

class TfrmMostraRelatorio : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TfrmMostraRelatorio(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void BitBtn1Click();

    QListWidget* ListBox = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnFechar = nullptr;
};

// Mostra ListaRelatorio no visualizador, modal, e o libera ao fechar.
void Relatorio(QWidget* pai = nullptr);
// Acrescenta o rodapé com a hora dada e mostra o relatório; volta quando o visualizador fecha.
void RodapeRelatorio(const QTime& hora, QWidget* pai = nullptr);
// Os relatórios do menu "&Relatórios".
void RelatorioMensalistasAtraso(QWidget* pai = nullptr);
// Tipo "C" carro, "M" moto, "P" pickup.
void RelatorioValoresHora(const QString& tipo, QWidget* pai = nullptr);
