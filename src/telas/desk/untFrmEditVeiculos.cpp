#include "desk/untFrmEditVeiculos.h"
#include "base/Campos.h"
#include "base/Formulario.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "core/untFuncoes.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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

    txtVeiculo = NovoCampo(this, "txtVeiculo");
    CampoMaiusculo(txtVeiculo, 30);
    txtTipoVeiculo = new QComboBox(this);
    txtTipoVeiculo->setObjectName(QStringLiteral("txtTipoVeiculo"));
    txtTipoVeiculo->addItems(TiposVeiculo());
    txtTipoVeiculo->setCurrentIndex(0);

    btnSalvar = NovoBotao(this, "btnSalvar", QStringLiteral("&Salvar"), &TfrmEditVeiculos::btnSalvarClick);
    btnCancela = NovoBotao(this, "btnCancela", QStringLiteral("&Cancela"), &TfrmEditVeiculos::reject);

    MontaFormulario(this, {{QStringLiteral("Nome Veículo"), txtVeiculo}, {QStringLiteral("Tipo Veículo"), txtTipoVeiculo}},
                    {btnSalvar, btnCancela});
    OrdemTab({txtVeiculo, txtTipoVeiculo, btnSalvar, btnCancela});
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

