#include "caixa/untFrmConsultaCaixa.h"
#include "base/Campos.h"
#include "caixa/RelatorioCaixa.h"
#include "core/untDados.h"
#include "core/untFuncoes.h"
#include "core/untVariaveis.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TfrmConsultaCaixa::TfrmConsultaCaixa(QWidget* pai) : TelaFixaCentrada(pai)
{
    setObjectName(QStringLiteral("frmConsultaCaixa"));
    montaTela();
    fixaTamanho();
}

void TfrmConsultaCaixa::montaTela()
{
    setWindowTitle(QStringLiteral("Consulta Caixa"));
    txtData = new QLineEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtInicio = new QLineEdit(this);
    txtInicio->setObjectName(QStringLiteral("txtInicio"));
    txtInicio->setAlignment(Qt::AlignRight);
    for (QLineEdit* c : {txtData, txtInicio}) c->setEnabled(false);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPixelSize(12);
    ListBox->setFont(fonte);
    ListBox->setStyleSheet(QStringLiteral("QListWidget { background: #ffffe1; }"));
    ListBox->setMinimumSize(QFontMetrics(fonte).horizontalAdvance(QString(48, 'M')), 16 * 16);
    btnFechar = NovoBotao(this, "btnFechar", QStringLiteral("&Fechar"), &QDialog::reject);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data:"), txtData);
    campos->addRow(QStringLiteral("Saldo Inicio:"), txtInicio);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addWidget(ListBox);
    l->addLayout(botoes);
}

void TfrmConsultaCaixa::showEvent(QShowEvent* e)
{
    txtData->setText(DataCaixa);
    txtInicio->setText(FormataValor(ValorInicialCaixa));
    ListBox->clear();
    TelaFixaCentrada::showEvent(e);
    btnFechar->setFocus();
    try {
        ListBox->addItems(LinhasConsultaCaixa(TotaisCaixa(IdCaixa), ValorInicialCaixa));
    } catch (const std::exception& erro) {
        // A data e o saldo ficam; a lista fica vazia.
        MostraErroGeral(erro);
    }
}
