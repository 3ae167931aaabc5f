#pragma once
// Tabelas de cobrança: lista, criação, troca de nome e cobrança, exclusão e acesso às faixas.
#include "base/TelaBase.h"

class GradeConsulta;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmManutencaoTabelaValores : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmManutencaoTabelaValores(QWidget* pai = nullptr);

    void CarregaTabelas();
    void SalvaTabela();
    void AbreValores();
    void btnNovoClick();
    void btnExcluiClick();

protected:

private:
    void montaTela();
    void EditaTabela();
    // Volta à navegação: campos vazios e desabilitados, "&Novo" em foco.
    void LimpaTabela();
    void HabilitaEdicao(bool edita);
    void focoMudou(QWidget* antes, QWidget* agora) override;

    int IdTabela = 0;
    QLabel* lblTabela = nullptr;
    QLineEdit* txtTabela = nullptr;
    QLabel* lblCobranca = nullptr;
    QComboBox* txtCobranca = nullptr;
    GradeConsulta* dbgTabela = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnExclui = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;
    QStatusBar* StatusBar = nullptr;
};

// Comando "&Cadastros" > "Valor &Hora" > "&Tabela de Valores".
void AbreManutencaoTabelaValores(QWidget* pai);
