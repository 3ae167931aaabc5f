#pragma once
// Pagamento da mensalidade no caixa aberto: código, acréscimo ou desconto, confirmação,
// o vencimento um mês adiante e o recibo.
#include "base/TelaBase.h"
#include "subscribers/Mensalistas.h"
#include <QDate>

class QLineEdit;
class QStatusBar;

// Controle do último pagamento, impresso no recibo.
extern int ControlePagamento;

class TfrmPagamentoMensalista : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmPagamentoMensalista(QWidget* pai = nullptr);

protected:
    void focoMudou(QWidget* antes, QWidget* agora) override;

private:
    void montaTela();
    void txtCodigoEnter();
    void txtAcrescimoEnter();
    void txtDescontoEnter();
    bool BuscaMensalista(int codigo);
    void MostraValorPagar();
    void ConfirmaPagamento();
    bool PagaMensalidade();
    void ImprimeRecibo();
    void Zera();

    int codigo = 0;
    QDate vencimento;
    Pagamento pagamento;
    bool comDesconto = false;

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtVencimento = nullptr;
    QLineEdit* txtProximoVencimento = nullptr;
    QLineEdit* txtValor = nullptr;
    QLineEdit* txtAcrescimo = nullptr;
    QLineEdit* txtDesconto = nullptr;
    QLineEdit* txtValorPagar = nullptr;
    QStatusBar* StatusBar = nullptr;
};
