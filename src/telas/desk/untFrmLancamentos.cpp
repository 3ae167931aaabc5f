#include "desk/untFrmLancamentos.h"
#include "caixa/Caixa.h"
#include "base/Campos.h"
#include "base/ModeloConsulta.h"
#include "base/uFuncao.h"
#include "core/Relogio.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "core/untFuncoes.h"
#include "core/untVariaveis.h"
#include "desk/MensalistaMesa.h"
#include "desk/ValoresMesa.h"
#include "desk/untFrmConsultaLancamentos.h"
#include "desk/untFrmConsultaVeiculos.h"
#include "desk/untFrmEditVeiculos.h"
#include "desk/untFrmFechaLancamento.h"
#include "desk/untFrmVeiculosProcurados.h"
#include "printing/untImpressao.h"
#include "subscribers/untFrmPagamentoMensalista.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
void AbreFechaLancamento(TfrmLancamentos* mesa)
{
    AbreTela<TfrmFechaLancamento>(mesa);
}

void AbrePagamentoMensalista(TfrmLancamentos* mesa)
{
    AbreTela<TfrmPagamentoMensalista>(mesa);
}

void AbreMostraProcurado(TfrmLancamentos* mesa)
{
    AbreTela<TfrmMostraProcurado>(mesa);
}

TfrmLancamentos::AbreFilha telaFechamento = AbreFechaLancamento;
TfrmLancamentos::AbreFilha telaConsultaLancamentos = AbreConsultaLancamentos;
TfrmLancamentos::AbreFilha telaPagamentoMensalista = AbrePagamentoMensalista;
TfrmLancamentos::AbreFilha telaProcurado = AbreMostraProcurado;

// Largura da prévia do comprovante na tela.
constexpr int LarguraPrevia = 32;

QLabel* rotulo(QWidget* pai, const char* nome, int tamanhoFonte, bool negrito = true)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setPointSize(tamanhoFonte);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QString SemBrancos(QString texto)
{
    return texto.remove(' ');
}

// Comprovante de saída de um fechamento feito na mesa; a falha de impressão não é relatada
// (o fechamento já está gravado).
void ComprovanteSaida(const QString& placa, const QString& hora)
{
    try {
        ImprimeComprovanteSaida(placa, TextoData(Relogio::hoje()), hora, QStringLiteral("0,00"));
    } catch (const std::exception&) {
        FechaPorta();
    }
}
}

void TfrmLancamentos::LigaFechaLancamento(AbreFilha abre)
{
    telaFechamento = abre ? std::move(abre) : AbreFechaLancamento;
}
void TfrmLancamentos::LigaConsultaLancamentos(AbreFilha abre)
{
    telaConsultaLancamentos = abre ? std::move(abre) : AbreConsultaLancamentos;
}
void TfrmLancamentos::LigaPagamentoMensalista(AbreFilha abre)
{
    telaPagamentoMensalista = abre ? std::move(abre) : AbrePagamentoMensalista;
}
void TfrmLancamentos::LigaMostraProcurado(AbreFilha abre)
{
    telaProcurado = abre ? std::move(abre) : AbreMostraProcurado;
}

TfrmLancamentos::TfrmLancamentos(QWidget* pai) : TelaBase(pai, true)
{
    montaTela();
    ligaPassos();
}

void TfrmLancamentos::montaTela()
{
    setObjectName(QStringLiteral("frmLancamentos"));
    setWindowTitle(QStringLiteral("Lançamento de Veículos"));

    lblEmpresa = rotulo(this, "lblEmpresa", 22);
    lblEmpresa->setAlignment(Qt::AlignCenter);
    lblData = rotulo(this, "lblData", 14);
    lblHora = rotulo(this, "lblHora", 14);
    lblHora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPlaca = rotulo(this, "lblPlaca", 40);
    lblPlaca->setAlignment(Qt::AlignCenter);
    lblVeiculo = rotulo(this, "lblVeiculo", 28);
    lblVeiculo->setAlignment(Qt::AlignCenter);

    lbReciboEntrada = new QListWidget(this);
    lbReciboEntrada->setObjectName(QStringLiteral("lbReciboEntrada"));
    lbReciboEntrada->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lbReciboEntrada->setFocusPolicy(Qt::NoFocus);
    lbReciboEntrada->setSelectionMode(QAbstractItemView::NoSelection);
    lbReciboEntrada->setMinimumWidth(QFontMetrics(lbReciboEntrada->font()).horizontalAdvance(QString(LarguraPrevia + 3, 'M')));

    txtPlaca = new QLineEdit(this);
    txtPlaca->setObjectName(QStringLiteral("txtPlaca"));
    // Três letras, hífen, um dígito, duas letras ou dígitos e um dígito; letras em maiúsculas.
    txtPlaca->setInputMask(QStringLiteral(">AAA-9NN9;_"));
    SemControles(txtPlaca);
    QFont fp = txtPlaca->font();
    fp.setPointSize(16);
    txtPlaca->setFont(fp);

    txtTipoVeiculo = new QComboBox(this);
    txtTipoVeiculo->setObjectName(QStringLiteral("txtTipoVeiculo"));
    txtTipoVeiculo->addItems(TiposVeiculo());
    txtTipoVeiculo->setEnabled(false);

    txtVeiculo = new QLineEdit(this);
    txtVeiculo->setObjectName(QStringLiteral("txtVeiculo"));
    CampoMaiusculo(txtVeiculo, 30);
    txtVeiculo->setEnabled(false);
    aoSinal(txtVeiculo, &QLineEdit::textChanged, [this] { txtVeiculoChange(); });

    auto* modelo = new ModeloConsulta({{QStringLiteral("VEI_NOME"), QStringLiteral("Veiculo")}}, QStringLiteral("ID_VEICULO"));
    dbgrd1 = new GradeConsulta(modelo, this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->aoTeclar(Qt::Key_Return, [this] { dbgrd1Enter(); });
    aoSinal(dbgrd1, &QAbstractItemView::doubleClicked, [this] { dbgrd1Enter(); });

    auto* lblSair = rotulo(this, "lblVeiculoSair", 10);
    lblSair->setText(QStringLiteral("Veículo Sair"));
    stVeiculosSair = rotulo(this, "stVeiculosSair", 24);
    stVeiculosSair->setAlignment(Qt::AlignCenter);
    stVeiculosSair->setStyleSheet(QStringLiteral("color: red;"));

    // Faixa do mensalista: escondida até uma placa de mensalista chegar.
    pnlMensalista = new QFrame(this);
    pnlMensalista->setObjectName(QStringLiteral("pnlMensalista"));
    auto* cabMensalista = rotulo(pnlMensalista, "lblCabecalhoMensalista", 14);
    cabMensalista->setText(QStringLiteral("VEÍCULO DE MENSALISTA"));
    cabMensalista->setAlignment(Qt::AlignCenter);
    cabMensalista->setAutoFillBackground(true);
    cabMensalista->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    lblNomeMensalista = rotulo(pnlMensalista, "lblNomeMensalista", 14);
    lblAtrazoMensalidade = rotulo(pnlMensalista, "lblAtrazoMensalidade", 12);
    lblAtrazoMensalidade->hide();
    auto* lm = new QVBoxLayout(pnlMensalista);
    lm->addWidget(cabMensalista);
    lm->addWidget(lblNomeMensalista);
    lm->addWidget(lblAtrazoMensalidade);
    pnlMensalista->hide();

    btnBuscaLancamentosAbertos = NovoBotao(this, "btnBuscaLancamentosAbertos",
                                           QStringLiteral("[F8]-Busca Lançamentos Abertos"), &TfrmLancamentos::txtPlacaF8);
    btnBuscaLancamentosAbertos->setEnabled(false);
    btn1 = NovoBotao(this, "btn1", QStringLiteral("Sair"), &TfrmLancamentos::reject);

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    stsTeclas = new QLabel(barra);
    stsTeclas->setObjectName(QStringLiteral("stsTeclas"));
    stsCadastro = new QLabel(QStringLiteral(" [F2]-Cadastra Novo Veiculo"), barra);
    stsCadastro->setObjectName(QStringLiteral("stsCadastro"));
    barra->addWidget(stsTeclas, 1);
    barra->addWidget(stsCadastro, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    aoSinal(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    aoSinal(Timer2, &QTimer::timeout, [this] { Timer2Timer(); });
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(500);
    aoSinal(Timer3, &QTimer::timeout, [this] { Timer3Timer(); });

    // Esquerda: empresa, placa, modelo e os campos; direita: a prévia e o contador.
    auto* topo = new QHBoxLayout;
    topo->addWidget(lblData);
    topo->addWidget(lblEmpresa, 1);
    topo->addWidget(lblHora);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Placa"), this), 0, 0);
    campos->addWidget(txtPlaca, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Tipo Veículo"), this), 1, 0);
    campos->addWidget(txtTipoVeiculo, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Veículo"), this), 2, 0);
    campos->addWidget(txtVeiculo, 2, 1);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(pnlMensalista);
    esquerda->addWidget(lblPlaca);
    esquerda->addWidget(lblVeiculo);
    esquerda->addLayout(campos);
    esquerda->addWidget(dbgrd1, 1);

    auto* direita = new QVBoxLayout;
    direita->addWidget(lbReciboEntrada, 1);
    direita->addWidget(lblSair);
    direita->addWidget(stVeiculosSair);

    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addLayout(direita);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnBuscaLancamentosAbertos);
    botoes->addStretch();
    botoes->addWidget(btn1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio, 1);
    layout->addLayout(botoes);
    layout->addWidget(barra);

    setTabOrder(txtPlaca, txtTipoVeiculo);
    setTabOrder(txtTipoVeiculo, txtVeiculo);
    setTabOrder(txtVeiculo, dbgrd1);
    setTabOrder(dbgrd1, btnBuscaLancamentosAbertos);
    setTabOrder(btnBuscaLancamentosAbertos, btn1);
    resize(820, 560);
}

void TfrmLancamentos::ligaPassos()
{
    // Uma falha na decisão (a conexão com o banco perdida, por exemplo) já mostrou a sua
    // mensagem: a mesa volta ao começo com a placa no campo, para digitar de novo por cima.
    aoSinal(txtPlaca, &QLineEdit::textChanged, [this] {
        if (!ExecutaPasso([this] { txtPlacaChange(); })) DevolvePlaca();
    });
    // Na placa o Enter não passa a outro campo: a placa completa decide sozinha.
    aoEnter(txtPlaca, [] {});
    aoEsc(txtPlaca, [this] { txtPlacaEsc(); });
    aoTecla(Qt::Key_F7, txtPlaca, [this] { txtPlacaF7(); });
    aoTecla(Qt::Key_F8, txtPlaca, [this] { txtPlacaF8(); });
    aoEnter(txtTipoVeiculo, [this] { txtTipoVeiculoEnter(); });
    aoEsc(txtTipoVeiculo, [this] { txtTipoVeiculoEsc(); });
    aoEnter(txtVeiculo, [this] { txtVeiculoEnter(); });
    aoEsc(txtVeiculo, [this] { txtVeiculoEsc(); });
    aoTecla(Qt::Key_F2, txtVeiculo, [this] { txtVeiculoF2(); });
    aoEsc(dbgrd1, [this] { dbgrd1Esc(); });
}

void TfrmLancamentos::showEvent(QShowEvent* e)
{
    TelaBase::showEvent(e);
    if (!ativada) {
        ativada = true;
        FormActivate();
    }
}

void TfrmLancamentos::FormActivate()
{
    EntradaMensalista = false;
    lblHora->setText(Relogio::horaTexto());
    lblEmpresa->setText(EmpNome);
    if (EmpNome.size() > 18) {
        QFont f = lblEmpresa->font();
        f.setPointSize(15);
        lblEmpresa->setFont(f);
    }
    lblData->setText(DataCaixa);
    lblPlaca->clear();
    lblVeiculo->clear();
    MostraTabelaPadrao();
    MostraVeiculosLancados();
    txtPlaca->setFocus();
    Cabecalho();
    Timer1->start();
    Timer2->start();
}

void TfrmLancamentos::focoMudou(QWidget* antes, QWidget* agora)
{
    if (agora == txtPlaca) {
        txtTipoVeiculo->setCurrentIndex(0);
        btnBuscaLancamentosAbertos->setEnabled(true);
        stsTeclas->setText(QStringLiteral("[F7]-Pagamento Mensalista  [F8]-Busca Lançamentos Abertos"));
    }
    if (antes == txtPlaca && agora != txtPlaca) stsTeclas->clear();
    if (agora == txtTipoVeiculo) txtTipoVeiculo->setCurrentIndex(0);
    if (agora == txtVeiculo) btnBuscaLancamentosAbertos->setEnabled(false);
    // Sair da lista de tipos para outro campo da mesa encerra o passo do tipo; uma mensagem
    // ou tela filha por cima não é o operador saindo do campo.
    if (antes == txtTipoVeiculo && agora && isAncestorOf(agora)) {
        txtTipoVeiculo->setEnabled(false);
        if (!txtVeiculo->text().isEmpty()) pesqVeiculo();
    }
}

// ----------------------------------------------------------------- placa e decisão

void TfrmLancamentos::txtPlacaChange()
{
    lblPlaca->setText(txtPlaca->text());
    const QString placa = txtPlaca->text();
    if (SemBrancos(placa).size() != 8) return;
    // A data do caixa acompanha o caixa aberto agora (outra estação pode ter fechado e aberto outro).
    if (CaixaAbertoAgora()) lblData->setText(DataCaixa);

    const Aberto aberto = BuscaLancamentoAberto(placa);
    if (aberto == Aberto::Tratado) return;
    if (aberto == Aberto::Recusado) {
        LiberaPlaca();
        return;
    }
    // Chegada.
    BuscaVeiculoBloqueado(placa);
    if (BuscaVeiculoMensalista(placa)) return;
    BuscaCadastroVeiculos(placa);
    txtTipoVeiculo->setEnabled(true);
    txtTipoVeiculo->setFocus();
    txtPlaca->setEnabled(false);
}

void TfrmLancamentos::DevolvePlaca()
{
    const QString placa = txtPlaca->text();
    ZeraLancamento();
    {
        const QSignalBlocker bloqueio(txtPlaca);
        txtPlaca->setText(placa);
    }
    lblPlaca->setText(placa);
    txtPlaca->selectAll();
}

void TfrmLancamentos::LiberaPlaca()
{
    txtPlaca->setEnabled(true);
    txtPlaca->setFocus();
}

TfrmLancamentos::Aberto TfrmLancamentos::BuscaLancamentoAberto(const QString& placa)
{
    auto q = NovaQuery();
    q->abre(QStringLiteral("SELECT V.*, T.* FROM TMP_LANCAMENTOS T, VEICULOS V "
                           "WHERE T.ID_VEICULO = V.ID_VEICULO AND T.TMP_PLACA = ? AND T.TMP_SITUACAO = 'A'"),
            {placa});
    if (q->vazia()) return Aberto::Nenhum;

    const QString tipoVeiculo = q->texto(QStringLiteral("TMP_TIPOVEICULO"));
    const QString nome = q->texto(QStringLiteral("VEI_NOME"));
    GeraRecibo(TextoData(q->data(QStringLiteral("TMP_DATAE")).date()), q->texto(QStringLiteral("TMP_PLACA")),
               q->moeda(QStringLiteral("TMP_VALOR")), TipoVeiculoString(tipoVeiculo),
               q->texto(QStringLiteral("TMP_HORAE")), nome);
    IdLancamentoAtual = q->inteiro(QStringLiteral("ID_LANCAMENTO"));
    const QString tipoLancamento = q->texto(QStringLiteral("TMP_TIPOLANCAMENTO"));
    q.reset();

    if (tipoLancamento == QLatin1String("M") || tipoLancamento == QLatin1String("P")) {
        txtVeiculo->setText(nome);
        TipoVeiculo(tipoVeiculo);
        const bool fechou = tipoLancamento == QLatin1String("M") ? FechaMensalista(IdLancamentoAtual)
                                                                  : FechaLancamentoPeriodo(IdLancamentoAtual);
        return fechou ? Aberto::Tratado : Aberto::Recusado;
    }
    TipoVeiculoAtual = tipoVeiculo;
    TipoVeiculo(tipoVeiculo);
    ChamaFechaLancamentos();
    return Aberto::Tratado;
}

void TfrmLancamentos::ChamaFechaLancamentos()
{
    telaFechamento(this);
    ZeraRecibo();
    Cabecalho();
    // Feche ou desista o operador, a mesa volta vazia esperando a próxima placa.
    AtualizaContador();
    txtPlaca->clear();
    LiberaPlaca();
}

void TfrmLancamentos::BuscaVeiculoBloqueado(const QString& placa)
{
    auto q = NovaQuery();
    q->abre(QStringLiteral("SELECT PLACA, MENSAGEM FROM VEICULO_PROCURADO WHERE PLACA = ?"), {placa});
    const bool procurado = !q->vazia();
    q.reset();
    if (!procurado) return;
    PlacaProcurada = placa;
    telaProcurado(this);
}

bool TfrmLancamentos::BuscaVeiculoMensalista(const QString& sPlacaMensalista)
{
    VeiculoMensalista v;
    if (!BuscaMensalistaAtivo(sPlacaMensalista, v)) return false;

    EntradaMensalista = true;
    pnlMensalista->show();
    lblNomeMensalista->setText(v.nome);
    txtVeiculo->setText(v.nomeVeiculo);
    IdVeiculoAtual = v.idVeiculo;
    NomeVeiculoAtual = v.nomeVeiculo;
    if (MensalidadeEmAtraso(v.vencimento, Relogio::hoje())) {
        lblAtrazoMensalidade->setText(QStringLiteral("*** POSSUI MENSALIDADE EM ATRASO ***"));
        lblAtrazoMensalidade->show();
        Timer3->start();
    }
    if (v.tipoVeiculo >= 0 && v.tipoVeiculo < txtTipoVeiculo->count()) txtTipoVeiculo->setCurrentIndex(v.tipoVeiculo);
    // O valor de entrada é o do tipo do veículo do mensalista (uma moto não leva o valor do carro
    // calculado para a chegada anterior).
    MostraTabelaPadrao();
    txtPlaca->setEnabled(false);
    txtVeiculo->setEnabled(false);

    if (!(ValorEntrada > Moeda())) {
        AbreLancamento();
        return true;
    }
    const QString hora = Relogio::horaTexto();
    GeraRecibo(DataCaixa, txtPlaca->text(), ValorEntrada, TipoVeiculoString(LetraTipo()), hora, NomeVeiculoAtual);
    if (!PerguntaAtencao(QStringLiteral("TRANSFERE VALOR PARA CONTA DO MENSALISTA?"), Dialogos::Nao)) {
        AbreLancamento();
        return true;
    }
    if (!LancaEntradaPeriodoMensalista(v.idMensalista)) {
        // Nada gravado: a placa fica no campo para tentar de novo ou cobrar no portão.
        DevolvePlaca();
        return true;
    }
    // O comprovante sai só com a entrada e a conta gravadas; a falha de impressão não é relatada.
    try {
        ImprimeReciboEntrada(DataCaixa, txtPlaca->text(), txtVeiculo->text(), hora, QString::number(CodigoEntrada),
                             Relogio::agora().time(), Moeda(), QStringLiteral("S"));
    } catch (const std::exception&) {
        FechaPorta();
    }
    ZeraRecibo();
    ZeraLancamento();
    CodigoEntrada = 0;
    return true;
}

bool TfrmLancamentos::LancaEntradaPeriodoMensalista(int idMensalista)
{
    CodigoEntrada = 0;
    HoraEntradaAtual = Relogio::horaTexto().left(5);
    Transferencia t;
    t.placa = txtPlaca->text();
    t.hora = HoraEntradaAtual;
    t.data = Relogio::hoje();
    t.idVeiculo = IdVeiculoAtual;
    t.tipoVeiculo = LetraTipo();
    t.idTabela = IdTabelaEntrada;
    t.idMensalista = idMensalista;
    t.valor = ValorEntrada;
    t.dataCaixa = LeData(DataCaixa);
    t.idCaixa = IdCaixa;
    try {
        CodigoEntrada = TransfereValorMensalista(t);
    } catch (const std::exception& e) {
        TrataErro(e);
        return false;
    }
    AtualizaContador();
    return true;
}

void TfrmLancamentos::BuscaCadastroVeiculos(const QString& placa)
{
    ProcedimentoArmazenado& sp = IniciaProcedimentoLeitura(QStringLiteral("PROC_BUSCACADVEICULO"));
    sp.param(QStringLiteral("PLACA"), placa);
    ExecutaProcedimentoLeitura();
    IdVeiculoAtual = sp.inteiro(QStringLiteral("ID_VEICULO"));
    NomeVeiculoAtual = sp.texto(QStringLiteral("VEI_NOME"));
    TipoVeiculo(sp.texto(QStringLiteral("VEI_TIPO")));
    txtVeiculo->setText(NomeVeiculoAtual);
}

// ----------------------------------------------------------------- tipo e modelo

QString TfrmLancamentos::LetraTipo() const
{
    return SeparaTexto(txtTipoVeiculo->currentText(), QStringLiteral("-"));
}

void TfrmLancamentos::TipoVeiculo(const QString& letra)
{
    const int i = IndiceCodigo(TiposVeiculo(), letra);
    if (i >= 0 && !letra.isEmpty()) txtTipoVeiculo->setCurrentIndex(i);
}

QString TfrmLancamentos::TipoVeiculoString(const QString& letra)
{
    if (letra == QLatin1String("C")) return QStringLiteral("CARRO");
    if (letra == QLatin1String("M")) return QStringLiteral("MOTO");
    if (letra == QLatin1String("P")) return QStringLiteral("PICKUP");
    return {};
}

void TfrmLancamentos::MostraTabelaPadrao()
{
    if (TabelaPadrao <= 0) return;
    auto q = NovaQuery();
    q->abre(QStringLiteral("SELECT ID_TABELA, TAB_DESCRICAO, TAB_COBRANCA FROM TABELA_COBRANCA WHERE ID_TABELA = ?"),
            {TabelaPadrao});
    if (q->vazia()) return;
    if (q->texto(QStringLiteral("TAB_COBRANCA")) != QLatin1String("E")) {
        ValorEntrada = Moeda();
        IdTabelaEntrada = 0;
        return;
    }
    IdTabelaEntrada = q->inteiro(QStringLiteral("ID_TABELA"));
    q->abre(QStringLiteral("SELECT ID_HORA, VEI_TIPO, ID_TABELA, HOR_INICIO, HOR_FIM, HOR_VALOR FROM VALORES_HORAS "
                           "WHERE ID_TABELA = ? AND VEI_TIPO = ? ORDER BY HOR_INICIO"),
            {IdTabelaEntrada, LetraTipo()});
    if (!q->vazia()) ValorEntrada = q->moeda(QStringLiteral("HOR_VALOR"));
}

void TfrmLancamentos::txtTipoVeiculoEnter()
{
    MostraTabelaPadrao();
    VerificaVagas(LetraTipo());
    txtVeiculo->setEnabled(true);
    txtVeiculo->setFocus();
}

void TfrmLancamentos::txtTipoVeiculoEsc()
{
    txtTipoVeiculo->setCurrentIndex(0);
    txtVeiculo->clear();
    txtPlaca->setEnabled(true);
    txtPlaca->clear();
    txtPlaca->setFocus();
}

void TfrmLancamentos::txtVeiculoChange()
{
    lblVeiculo->setText(txtVeiculo->text());
    if (txtVeiculo->text().size() < 2) dbgrd1->modelo()->limpa();
    else pesqVeiculo();
}

void TfrmLancamentos::pesqVeiculo()
{
    // Consulta própria: as telas que a mesa abre não trocam o resultado que a grade mostra.
    auto q = NovaQuery();
    // O padrão leva dois "%" além dos 30 caracteres do nome: sem o CAST o parâmetro teria o
    // tamanho da coluna e um nome de 29 ou 30 caracteres daria erro de truncamento.
    q->abre(QStringLiteral("SELECT * FROM VEICULOS WHERE VEI_TIPO = ? AND VEI_NOME LIKE CAST(? AS VARCHAR(32))"),
            {LetraTipo(), QStringLiteral("%") + txtVeiculo->text() + QStringLiteral("%")});
    dbgrd1->carrega(*q);
}

void TfrmLancamentos::txtVeiculoEnter()
{
    if (SemBrancos(txtPlaca->text()).size() != 8) {
        MsgSimples(QStringLiteral("digite uma placa Válida!"));
        txtPlaca->setEnabled(true);
        txtPlaca->setFocus();
        txtPlaca->selectAll();
        return;
    }
    if (txtVeiculo->text().isEmpty()) {
        ChamaConsultaVeiculos();
        return;
    }
    if (dbgrd1->vazia()) {
        inserirVeiculoNovo();
        return;
    }
    if (dbgrd1->modelo()->linhas() == 1) {
        TomaModelo(0);
        AbreLancamento();
        return;
    }
    dbgrd1->setFocus();
}

void TfrmLancamentos::txtVeiculoEsc()
{
    txtVeiculo->clear();
    txtVeiculo->setEnabled(false);
    txtTipoVeiculo->setEnabled(true);
    txtTipoVeiculo->setFocus();
}

void TfrmLancamentos::txtVeiculoF2()
{
    if (!txtVeiculo->text().isEmpty()) inserirVeiculoNovo();
}

void TfrmLancamentos::TomaModelo(int linha)
{
    const ModeloConsulta* m = dbgrd1->modelo();
    const int id = int(m->chave(linha));
    const QString nome = m->campo(linha, QStringLiteral("VEI_NOME")).comoTexto();
    txtVeiculo->setText(nome);
    IdVeiculoAtual = id;
    NomeVeiculoAtual = nome;
}

void TfrmLancamentos::dbgrd1Enter()
{
    if (dbgrd1->vazia()) return;
    TomaModelo(dbgrd1->linhaAtual());
    dbgrd1->modelo()->limpa();
    AbreLancamento();
}

void TfrmLancamentos::dbgrd1Esc()
{
    // Volta ao passo em curso: o modelo ou, esperando placa, a placa.
    if (txtVeiculo->isEnabled()) txtVeiculo->setFocus();
    else if (txtPlaca->isEnabled()) txtPlaca->setFocus();
}

void TfrmLancamentos::ChamaConsultaVeiculos()
{
    TfrmConsultaVeiculos lista(
        txtTipoVeiculo->currentText(),
        [this](int id, const QString& nome) {
            IdVeiculoAtual = id;
            NomeVeiculoAtual = nome;
            txtVeiculo->setText(nome);
        },
        this);
    ExecutaModal(&lista);
    txtVeiculo->setFocus();
}

void TfrmLancamentos::inserirVeiculoNovo()
{
    MsgSimples(QStringLiteral("Modelo de Carro não encontrado!"));
    if (!PerguntaAtencao(QStringLiteral("Deseja Cadastrar este Modelo?"))) return;
    IdVeiculoEdicao = 0;
    {
        TfrmEditVeiculos editor(this);
        editor.IniciaNome(txtVeiculo->text());
        ExecutaModal(&editor);
    }
    if (txtVeiculo->text().size() < 2) dbgrd1->modelo()->limpa();
    else pesqVeiculo();
    txtVeiculo->setFocus();
}

// ----------------------------------------------------------------- abertura da entrada

void TfrmLancamentos::AbreLancamento()
{
    HoraEntradaAtual = Relogio::horaTexto();
    PlacaAtual = txtPlaca->text();
    GeraRecibo(DataCaixa, PlacaAtual, ValorEntrada, TipoVeiculoString(LetraTipo()), HoraEntradaAtual, NomeVeiculoAtual);
    if (PerguntaAtencao(QStringLiteral("CONFIRMA LANÇAMENTO?"))) {
        // Um erro antes da gravação (a conexão perdida ao começar a transação) tem a mensagem
        // dele aqui: a mesa volta vazia esperando a placa, como numa recusa do banco.
        ExecutaPasso([this] { SalvaDados(); });
        ZeraRecibo();
    }
    ZeraLancamento();
}

void TfrmLancamentos::SalvaDados()
{
    ProcedimentoArmazenado& sp = IniciaProcedimento(QStringLiteral("PROC_ABRELANCAMENTOS"));
    HoraEntradaAtual = Relogio::horaTexto().left(5);
    const QDate hoje = Relogio::hoje();
    QString tipoLancamento = EntradaMensalista ? QStringLiteral("M") : QString();
    if (IdTabelaEntrada > 0 && ValorEntrada > Moeda()) tipoLancamento = QStringLiteral("P");
    sp.param(QStringLiteral("TMP_PLACA"), PlacaAtual);
    sp.param(QStringLiteral("TMP_HORAE"), HoraEntradaAtual);
    sp.param(QStringLiteral("ID_VEICULO"), IdVeiculoAtual);
    sp.param(QStringLiteral("TMP_DATAE"), hoje);
    sp.param(QStringLiteral("TMP_TIPOLANCAMENTO"), tipoLancamento);
    sp.param(QStringLiteral("TMP_TIPOVEICULO"), LetraTipo());
    sp.param(QStringLiteral("ID_TABELA"), IdTabelaEntrada);
    sp.param(QStringLiteral("TMP_VALORPAGO"), ValorEntrada);
    // Recusada ou com erro: a mensagem já foi mostrada e nada foi gravado nem impresso.
    if (!ExecutaProcedimento()) return;
    const QString codigo = QString::number(sp.inteiro(QStringLiteral("CODIGO")));

    const bool imprime = !EntradaMensalista
        || PerguntaAtencao(QStringLiteral("IMPRIME RECIBO DE ENTRADA?"), Dialogos::Nao);
    if (imprime) {
        bool impresso = false;
        try {
            impresso = ImprimeReciboEntrada(TextoData(hoje), PlacaAtual, NomeVeiculoAtual, HoraEntradaAtual, codigo,
                                            Relogio::agora().time(), ValorEntrada, QStringLiteral("N"));
        } catch (const std::exception& e) {
            // A entrada já está gravada: o operador vê o erro e sabe que deve reimprimir.
            TrataErro(e);
        }
        if (!impresso)
            MsgAtencao(QStringLiteral("ERRO NA IMPRESSÃO DO RECIBO, REALIZE A REIMPRESSÃO."), Dialogos::Erro);
    }
    AtualizaContador();
}

void TfrmLancamentos::ZeraLancamento()
{
    IdVeiculoAtual = 0;
    HoraEntradaAtual.clear();
    PlacaAtual.clear();
    if (EntradaMensalista) {
        Timer3->stop();
        lblNomeMensalista->clear();
        lblAtrazoMensalidade->clear();
        lblAtrazoMensalidade->hide();
        pnlMensalista->hide();
        EntradaMensalista = false;
    }
    ZeraRecibo();
    Cabecalho();
    txtVeiculo->clear();
    txtVeiculo->setEnabled(false);
    txtTipoVeiculo->setEnabled(false);
    txtPlaca->clear();
    LiberaPlaca();
}

// ----------------------------------------------------------------- fechamentos na mesa

bool TfrmLancamentos::FechaMensalista(int idLancamento)
{
    bool fechou = false;
    if (!PerguntaAtencao(QStringLiteral("CONFIRMA O FECHAMENTO DO MENSALISTA?"))) {
        ZeraLancamento();
    } else {
        const QString hora = Relogio::horaTexto();
        ProcedimentoArmazenado& sp = IniciaProcedimento(QStringLiteral("PROC_FECHALANCAMENTOMENSALISTA"));
        sp.param(QStringLiteral("IDLANCAMENTO"), idLancamento);
        sp.param(QStringLiteral("DATAFECHAMENTO"), Relogio::hoje());
        sp.param(QStringLiteral("HORAFECHAMENTO"), hora.left(5));
        sp.param(QStringLiteral("IDCAIXA"), IdCaixa);
        if (ExecutaProcedimento()) {
            ChancelaSaida = QStringLiteral("S");
            ComprovanteSaida(txtPlaca->text(), hora);
            ZeraLancamento();
            fechou = true;
        }
    }
    AtualizaContador();
    return fechou;
}

bool TfrmLancamentos::FechaLancamentoPeriodo(int idLancamento)
{
    bool fechou = false;
    if (!PerguntaAtencao(QStringLiteral("CONFIRMA O FECHAMENTO DO LANÇAMENTO?"))) {
        ZeraLancamento();
    } else {
        const QString hora = Relogio::horaTexto();
        ProcedimentoArmazenado& sp = IniciaProcedimento(QStringLiteral("PROC_FECHALANCAMENTOPERIODO"));
        sp.param(QStringLiteral("ID_LANCAMENTO"), idLancamento);
        sp.param(QStringLiteral("TMP_HORAS"), hora.left(5));
        sp.param(QStringLiteral("ID_CAIXA"), IdCaixa);
        if (!ExecutaProcedimento()) return false;
        if (ChancelaSaida == QLatin1String("S")) {
            Dialogos::atual().mostra({QStringLiteral("ATENÇÃO"), Dialogos::Pergunta,
                                      QStringLiteral("POSICIONE O RECIBO PARA AUTENTICAÇÃO."), Dialogos::Ok, Dialogos::Ok});
            ComprovanteSaida(txtPlaca->text(), hora);
        }
        ZeraLancamento();
        fechou = true;
    }
    AtualizaContador();
    txtVeiculo->setEnabled(false);
    LiberaPlaca();
    return fechou;
}

// ----------------------------------------------------------------- prévia e contador

void TfrmLancamentos::ZeraRecibo()
{
    lbReciboEntrada->clear();
}

void TfrmLancamentos::AddRecibo(const QString& sTexto)
{
    lbReciboEntrada->addItem(sTexto);
}

void TfrmLancamentos::Cabecalho()
{
    AddRecibo(Centraliza(EmpNome, LarguraPrevia));
    AddRecibo(Centraliza(EmpEnde, LarguraPrevia));
    AddRecibo(RepeteTexto(QStringLiteral("-"), LarguraPrevia));
}

void TfrmLancamentos::GeraRecibo(const QString& sDataEnt, const QString& sPlaca, Moeda nValorPago, const QString& sTipo,
                                 const QString& sHoraEntrada, const QString& sAutomovel)
{
    const QString regua = RepeteTexto(QStringLiteral("-"), LarguraPrevia + 1);
    ZeraRecibo();
    Cabecalho();
    AddRecibo(sDataEnt + QStringLiteral(", ") + sHoraEntrada + QStringLiteral("     Doc.000"));
    AddRecibo(Centraliza(QStringLiteral("COMPROVANTE DE ENTRADA"), LarguraPrevia));
    AddRecibo(RepeteTexto(QStringLiteral("-"), LarguraPrevia));
    AddRecibo(QStringLiteral("DATA ENTRADA..: ") + sDataEnt);
    AddRecibo(QStringLiteral("PLACA.........: ") + sPlaca);
    AddRecibo(QStringLiteral("TIPO VEICULO..: ") + sTipo);
    AddRecibo(QStringLiteral("VEICULO.......: ") + sAutomovel);
    AddRecibo(regua);
    AddRecibo(QStringLiteral("H. ENTRADA....: ") + sHoraEntrada);
    AddRecibo(regua);
    if (nValorPago > Moeda()) {
        AddRecibo(QStringLiteral("VALOR PAGO....: ") + FormataValor(nValorPago));
        AddRecibo(regua);
    }
}

void TfrmLancamentos::AtualizaContador()
{
    // Depois de gravar, o contador é relido assim que a mesa fica ociosa: a leitura começa uma
    // transação nova (uma escrita no banco), e o operador já pode digitar a próxima placa.
    // Se a leitura falhar (servidor parado logo depois da gravação), o contador fica como
    // estava, sem mensagem: o que veio antes já está gravado. A próxima operação se reconecta
    // ou, com o servidor ainda parado, mostra o erro do banco.
    QTimer::singleShot(0, this, [this] {
        try {
            MostraVeiculosLancados();
        } catch (const std::exception&) {
        }
    });
}

void TfrmLancamentos::MostraVeiculosLancados()
{
    IniciaProcedimentoLeitura(QStringLiteral("PROC_BUSCATOTALVEICULOS"));
    ExecutaProcedimentoLeitura();
    stVeiculosSair->setText(QString::number(Dm->ibStoredProc.inteiro(QStringLiteral("TOTAL"))));
}

// ----------------------------------------------------------------- teclas e relógios

void TfrmLancamentos::txtPlacaEsc()
{
    reject();
}

void TfrmLancamentos::txtPlacaF7()
{
    telaPagamentoMensalista(this);
    txtPlaca->setFocus();
}

void TfrmLancamentos::txtPlacaF8()
{
    telaConsultaLancamentos(this);
}

void TfrmLancamentos::RecebePlaca(const QString& placa)
{
    // Uma chegada pela metade (o botão vale também no passo do tipo) é deixada como no Esc.
    if (!txtPlaca->isEnabled()) ZeraLancamento();
    txtPlaca->setFocus();
    // Limpa antes: a mesma placa já no campo (fechamento recusado) também decide de novo.
    txtPlaca->clear();
    txtPlaca->setText(placa);
}

void TfrmLancamentos::Timer1Timer()
{
    if (SemBrancos(txtPlaca->text()) == QLatin1String("-")) lblPlaca->setText(QStringLiteral("DISPONÍVEL"));
}

void TfrmLancamentos::Timer2Timer()
{
    lblHora->setText(Relogio::horaTexto());
}

void TfrmLancamentos::Timer3Timer()
{
    const bool vermelho = lblAtrazoMensalidade->property("vermelho").toBool();
    lblAtrazoMensalidade->setStyleSheet(vermelho ? QStringLiteral("color: navy;") : QStringLiteral("color: red;"));
    lblAtrazoMensalidade->setProperty("vermelho", !vermelho);
}

void AbreLancamentos(QWidget* pai)
{
    AbreTela<TfrmLancamentos>(pai);
}
