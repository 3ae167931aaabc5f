#include "caixa/untFrmAberturaCaixa.h"
#include "base/Campos.h"
#include "caixa/Caixa.h"
#include "caixa/RelatorioCaixa.h"
#include "core/Relogio.h"
#include "core/untVariaveis.h"
#include "printing/untFrmRelatorios.h"
#include "subscribers/CamposMensalista.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmAberturaCaixa::TfrmAberturaCaixa(QWidget* pai) : TelaFixaCentrada(pai)
{
    setObjectName(QStringLiteral("frmAberturaCaixa"));
    montaTela();
    fixaTamanho();
}

void TfrmAberturaCaixa::montaTela()
{
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    txtData = new QDateEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setCalendarPopup(true);
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtInicio = new QLineEdit(this);
    txtInicio->setObjectName(QStringLiteral("txtInicio"));
    CampoDinheiro(txtInicio, false);
    btnSalvar = NovoBotao(this, "btnSalvar", QStringLiteral("&Salvar"), &TfrmAberturaCaixa::btnSalvarClick);
    btnFechar = NovoBotao(this, "btnFechar", QStringLiteral("&Fechar"), &QDialog::reject);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data:"), txtData);
    campos->addRow(QStringLiteral("Saldo Inicio:"), txtInicio);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(botoes);
    setTabOrder(txtData, txtInicio);
    setTabOrder(txtInicio, btnSalvar);
    setTabOrder(btnSalvar, btnFechar);
    // O campo de data tem um editor dentro dele: o passo seguinte vai direto ao valor.
    aoEnter(txtData, [this] { txtInicio->setFocus(Qt::TabFocusReason); });
}

void TfrmAberturaCaixa::showEvent(QShowEvent* e)
{
    txtData->setDate(Relogio::hoje());
    TelaFixaCentrada::showEvent(e);
    txtData->setFocus();
}

void TfrmAberturaCaixa::btnSalvarClick()
{
    const QDate data = txtData->date();
    const Moeda inicial = ValorDinheiro(txtInicio);
    const int caixa = AbreCaixa(data, inicial);
    if (caixa == 0) return; // a mensagem já foi mostrada; a tela fica com os valores
    IdCaixa = caixa;
    CaixaAbertoAgora();
    MontaAberturaCaixa(caixa, data, inicial, Relogio::agora().time());
    Relatorio(this);
    accept();
}
