#include "printing/untFrmConfiguracao.h"
#include "base/Campos.h"
#include "core/Dialogos.h"
#include "base/uFuncao.h"
#include "core/untConfiguracao.h"
#include "core/untVariaveis.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {
// As nove chaves, na ordem de leitura e gravação, com o valor em memória de cada uma.
std::vector<std::pair<QString, QString*>> chavesEmpresa()
{
    return {{QStringLiteral("EmpNome"), &EmpNome}, {QStringLiteral("EmpEnde"), &EmpEnde},
            {QStringLiteral("Msg1"), &Msg1},       {QStringLiteral("Msg2"), &Msg2},
            {QStringLiteral("Msg3"), &Msg3},       {QStringLiteral("Msg4"), &Msg4},
            {QStringLiteral("Msg5"), &Msg5},       {QStringLiteral("Msg6"), &Msg6},
            {QStringLiteral("Msg7"), &Msg7}};
}
const QString secao = QStringLiteral("Configuracoes");
}

TFrmEmpresa::TFrmEmpresa(QWidget* pai) : TelaFixaCentrada(pai)
{
    setObjectName(QStringLiteral("FrmEmpresa"));
    montaTela();
    fixaTamanho();
}

void TFrmEmpresa::montaTela()
{
    setWindowTitle(QStringLiteral("Configurações do Sistema"));

    auto* grpEmpresa = new QGroupBox(QStringLiteral("Dados da Empresa"), this);
    txtEmpresa = new QLineEdit(grpEmpresa);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtEndereco = new QLineEdit(grpEmpresa);
    txtEndereco->setObjectName(QStringLiteral("txtEndereco"));
    auto* formEmpresa = new QFormLayout(grpEmpresa);
    formEmpresa->addRow(QStringLiteral("Nome"), txtEmpresa);
    formEmpresa->addRow(QStringLiteral("Endereço"), txtEndereco);

    auto* grpMsg = new QGroupBox(QStringLiteral("Mensagems do Sistema"), this);
    auto* colMsg = new QVBoxLayout(grpMsg);
    for (int i = 0; i < int(txtMsg.size()); ++i) {
        txtMsg[i] = new QLineEdit(grpMsg);
        txtMsg[i]->setObjectName(QStringLiteral("txtMsg%1").arg(i + 1));
        // Espaço para uma linha inteira do recibo.
        txtMsg[i]->setMinimumWidth(txtMsg[i]->fontMetrics().averageCharWidth() * 50);
        colMsg->addWidget(txtMsg[i]);
    }

    btnSalvar = NovoBotao(this, "btnSalvar", QStringLiteral("&Grava"), &TFrmEmpresa::btnSalvarClick);
    btnFechar = NovoBotao(this, "btnFechar", QStringLiteral("&Fechar"), &TFrmEmpresa::reject);
    campos = {txtEmpresa, txtEndereco};
    campos.insert(campos.end(), txtMsg.begin(), txtMsg.end());
    for (QLineEdit* c : campos) CampoTexto(c);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);

    auto* geral = new QVBoxLayout(this);
    geral->addWidget(grpEmpresa);
    geral->addWidget(grpMsg);
    geral->addLayout(botoes);

}

void TFrmEmpresa::showEvent(QShowEvent* e)
{
    // A tela parte sempre do arquivo; sem ele, tudo fica vazio (e os recibos também).
    for (const auto& [chave, valor] : chavesEmpresa()) {
        QString lido;
        LeConfig(secao, chave, QString(), lido);
        *valor = lido;
    }
    const auto chaves = chavesEmpresa();
    for (size_t i = 0; i < chaves.size(); ++i) campos[i]->setText(*chaves[i].second);
    TelaFixaCentrada::showEvent(e);
    txtEmpresa->setFocus();
}

void TFrmEmpresa::btnSalvarClick()
{
    // Cada chave é uma linha do arquivo: um texto colado com quebra de linha é recusado antes
    // de qualquer gravação, e nada muda.
    for (QLineEdit* c : campos)
        if (c->text().contains('\n') || c->text().contains('\r')) {
            MsgAtencao(QStringLiteral("O TEXTO NÃO PODE TER QUEBRA DE LINHA."));
            c->setFocus();
            return;
        }
    const auto chaves = chavesEmpresa();
    for (size_t i = 0; i < chaves.size(); ++i) GravaConfig(secao, chaves[i].first, campos[i]->text());
    // A memória logo depois do arquivo (sem arquivo também): o próximo recibo já sai com os dados
    // novos, e uma gravação que falhou não deixa na memória o que o arquivo não tem.
    for (size_t i = 0; i < chaves.size(); ++i) *chaves[i].second = campos[i]->text();
    MsgAtencao(QStringLiteral("DADOS SALVOS COM SUCESSO."), Dialogos::Informacao);
    accept();
}

void AbreDadosEmpresa(QWidget* pai)
{
    AbreTela<TFrmEmpresa>(pai);
}
