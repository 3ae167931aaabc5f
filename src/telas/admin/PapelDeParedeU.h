#pragma once
// Escolha do papel de parede da janela principal: unidade, pastas, arquivos e a miniatura.
// OK grava PathPapelParede no INI; com um arquivo escolhido, avisa por papelEscolhido.
#include "base/TelaBase.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmPapelDeParede : public TelaBase {
    Q_OBJECT
public:
    explicit TFrmPapelDeParede(QWidget* pai = nullptr);

    // Abre a árvore até a pasta e lista os seus arquivos.
    void MudaDiretorio(const QString& pasta);
    QString Diretorio() const;
    // Caminho completo do arquivo selecionado; vazio quando nenhum.
    QString ArquivoSelecionado() const;

signals:
    void papelEscolhido(const QString& arquivo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    void mudaUnidade(int indice);
    void preencheFilhos(QTreeWidgetItem* item);
    void listaArquivos();
    void mostraMiniatura();
    void btnOkClick();

    QComboBox* cbxUnidade = nullptr;
    QTreeWidget* trvPastas = nullptr;
    QListWidget* lstArquivos = nullptr;
    QComboBox* cbxFiltro = nullptr;
    QLabel* imgMiniatura = nullptr;
};
