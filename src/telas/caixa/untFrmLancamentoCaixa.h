#pragma once
// Crédito e retirada de caixa: a mesma tela, cada uma com o seu lançamento. A tela fica aberta
// para o próximo lançamento.
#include "core/Moeda.h"
#include "printing/TelaFixaCentrada.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmLancamentoCaixa : public TelaFixaCentrada {
    Q_OBJECT
public:
    using Lanca = bool (*)(Moeda valor, const QString& descricao);
    TfrmLancamentoCaixa(const QString& nome, const QString& titulo, Lanca lanca, QWidget* pai);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela(const QString& titulo);
    void btnSalvarClick();
    void limpa();

    Lanca lanca;
    QLineEdit* txtData = nullptr;
    QLineEdit* txtInicio = nullptr;
    QPlainTextEdit* txtDescricao = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;
};

class TfrmCreditoCaixa : public TfrmLancamentoCaixa {
    Q_OBJECT
public:
    explicit TfrmCreditoCaixa(QWidget* pai = nullptr);
};

class TfrmRetiradaCaixa : public TfrmLancamentoCaixa {
    Q_OBJECT
public:
    explicit TfrmRetiradaCaixa(QWidget* pai = nullptr);
};
