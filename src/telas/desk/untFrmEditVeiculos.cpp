#include "desk/untFrmEditVeiculos.h"
#include "base/Campos.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "core/untFuncoes.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int IdVeiculoEdicao = 0;

TfrmEditVeiculos::TfrmEditVeiculos(QWidget* pai) : TelaBase(pai, true)
{
    montaTela();
    // Na lista de tipos o Esc volta ao nome; nos demais campos fecha.
    aoEsc(txtTipoVeiculo, [this] { txtVeiculo->setFocus(); });
    txtVeiculo->setFocus();
    CarregaVeiculo();
}

void TfrmEditVeiculos::montaTela()
{
    setObjectName(QStringLiteral("frmEditVeiculos"));
    setWindowTitle(QStringLiteral("Edição de Veiculos"));

    txtVeiculo = new QLineEdit(this);
    txtVeiculo->setObjectName(QStringLiteral("txtVeiculo"));
    CampoMaiusculo(txtVeiculo, 30);
    txtTipoVeiculo = new QComboBox(this);
    txtTipoVeiculo->setObjectName(QStringLiteral("txtTipoVeiculo"));
    txtTipoVeiculo->addItems(TiposVeiculo());
    txtTipoVeiculo->setCurrentIndex(0);

    btnSalvar = NovoBotao(this, "btnSalvar", QStringLiteral("&Salvar"), &TfrmEditVeiculos::btnSalvarClick);
    btnCancela = NovoBotao(this, "btnCancela", QStringLiteral("&Cancela"), &TfrmEditVeiculos::reject);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome Veículo"), txtVeiculo);
    campos->addRow(QStringLiteral("Tipo Veículo"), txtTipoVeiculo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    setTabOrder(txtVeiculo, txtTipoVeiculo);
    setTabOrder(txtTipoVeiculo, btnSalvar);
    setTabOrder(btnSalvar, btnCancela);
}

void TfrmEditVeiculos::CarregaVeiculo()
{
    if (IdVeiculoEdicao <= 0) return;
    Consulta& q = Dm->ibqAuxiliar;
    AbreSQL(q, QStringLiteral("SELECT * FROM VEICULOS WHERE ID_VEICULO = ?"), {IdVeiculoEdicao});
    if (q.vazia()) return;
    txtVeiculo->setText(q.texto(QStringLiteral("VEI_NOME")));
    // Tipo desconhecido abre como carro, o primeiro da lista.
    txtTipoVeiculo->setCurrentIndex(qMax(0, IndiceCodigo(TiposVeiculo(), q.texto(QStringLiteral("VEI_TIPO")))));
}

void TfrmEditVeiculos::IniciaNome(const QString& nome)
{
    txtVeiculo->setText(nome);
}

void TfrmEditVeiculos::btnSalvarClick()
{
    if (TextoVazio(txtVeiculo->text())) {
        MsgSimples(QStringLiteral("Nome do veiculo não pode ser em branco."));
        txtVeiculo->setFocus();
        return;
    }
    ProcedimentoArmazenado& sp = IniciaProcedimento(QStringLiteral("PROC_VEICULOS"));
    sp.param(QStringLiteral("ID_VEICULO"), IdVeiculoEdicao);
    sp.param(QStringLiteral("VEI_NOME"), txtVeiculo->text());
    sp.param(QStringLiteral("VEI_TIPO"), SeparaTexto(txtTipoVeiculo->currentText(), QStringLiteral("-")));
    if (!ExecutaProcedimento()) return;
    accept();
}

void TfrmEditVeiculos::done(int resultado)
{
    IdVeiculoEdicao = 0;
    TelaBase::done(resultado);
}

