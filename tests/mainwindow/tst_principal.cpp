/*
 * Tests the main window TfrmPrincipal. It covers which commands are enabled according to whether a
 * screen is registered under their name, and the permission and open-cash-box guards that run
 * before a screen opens. It also covers start-up and login, logoff and exit, the background colour
 * and wallpaper with their INI entries, and Alt-letter shortcuts. TelaFalsa registers a counting
 * callback under a command name for as long as it lives, so a test can see whether a command got
 * past its guards. prepara creates the schema and a fresh window for each test, and the global
 * IdUsuario decides which user the guards check.
 */
#include "database/CriaBanco.h"
#include "admin/PapelDeParedeU.h"
#include "core/Programa.h"
#include "Suporte.h"
#include "UsuariosTeste.h"
#include "core/untConfiguracao.h"
#include "mainwindow/untCores.h"
#include "core/untDm.h"
#include "mainwindow/untComandos.h"
#include "mainwindow/untPrincipal.h"
#include "core/untVariaveis.h"
#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {
// Tela registrada só durante o teste; conta as aberturas.
struct TelaFalsa {
    QString nome;
    int aberturas = 0;
    explicit TelaFalsa(const QString& n) : nome(n)
    {
        // The callback only counts. Registration fails for names the window does not know or
        // handles itself, and QVERIFY records that failure.
        QVERIFY(TfrmPrincipal::registraTela(nome, [this] { ++aberturas; }));
    }
    // An empty callback unregisters the name, which disables the command again.
    ~TelaFalsa() { TfrmPrincipal::registraTela(nome, {}); }
};
}

class TestePrincipal : public TesteBase {
    Q_OBJECT
private slots:
    void cleanup();
    void comandoSemTelaFicaDesabilitado();
    void registroRecusaNomesInvalidos();
    void erroNaTelaDoComando();
    void moduloDeCadaComando_data();
    void moduloDeCadaComando();
    void permissaoAntesDoCaixa();
    void comandosQuePedemCaixaAberto_data();
    void comandosQuePedemCaixaAberto();
    void aberturaComCaixaAberto();
    void itensOcultos();
    void inicioComAnoDeDoisDigitos();
    void inicioCompleto();
    void loginCanceladoNoInicioEncerra();
    void logoffTrocaOUsuario();
    void logoffCanceladoEncerra();
    void sair();
    void atualizacaoDiario();
    void corEscolhida_data();
    void corEscolhida();
    void corCanceladaVoltaADoInicio();
    void textoDasCores_data();
    void textoDasCores();
    void fundoComFiguraECor();
    void papelDeParedePeloFundo();
    void sobre();
    void telasLigadasAosComandos_data();
    void telasLigadasAosComandos();
    void letrasDaBarra_data();
    void letrasDaBarra();

private:
    void prepara();
    // Actions and toolbar buttons are looked up by object name; a missing name gives null.
    QAction* acao(const char* nome) const { return janela->findChild<QAction*>(nome); }
    QToolButton* botao(const char* nome) const { return janela->findChild<QToolButton*>(nome); }
    void criaIni(const QString& corFundo);
    QWidget* painel() const { return janela->findChild<QWidget*>("pnlFundo"); }
    // The background colour is the Window role of the pnlFundo palette.
    QColor corDoPainel() const { return painel()->palette().color(QPalette::Window); }
    std::unique_ptr<TfrmPrincipal> janela;
    int idAdmin = 0;
};

void TestePrincipal::prepara()
{
    conectaDm(CriaEstrutura);
    // The admin id is used later to open cash boxes and to put the admin back as the current user.
    idAdmin = AdminCorrente();
    janela = std::make_unique<TfrmPrincipal>();
}

// Writes an INI holding only CorFundo and sets the CorFundo global to the same text, so the file
// and the value read at start-up agree until a test changes one of them.
void TestePrincipal::criaIni(const QString& corFundo)
{
    QFile f(caminho("velmora.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(("[Configuracoes]\r\nCorFundo=" + corFundo + "\r\n").toUtf8());
    f.close();
    CorFundo = corFundo;
}

void TestePrincipal::cleanup()
{
    // Os comandos das pastas ligados por um teste não passam ao seguinte, nem quando ele para no meio.
    DesligaTelas();
    // The window is released before the base cleanup runs.
    janela.reset();
    TesteBase::cleanup();
}

void TestePrincipal::comandoSemTelaFicaDesabilitado()
{
    // A abertura do caixa sem a tela que a pasta do caixa registrou.
    TfrmPrincipal::registraTela("mnuAberturaCaixa", {});
    // mnuAberturaCaixa is unregistered before the window is built. Both the action and its toolbar
    // button must then be disabled, and Executa must refuse the command.
    prepara();
    QVERIFY(!acao("mnuAberturaCaixa")->isEnabled());
    QVERIFY(!botao("btnAbrirCaixa")->isEnabled());
    QVERIFY(!janela->Executa("mnuAberturaCaixa"));
    {
        // While the fake screen lives, the action and its button are enabled. Once it is
        // destroyed, the action is disabled again.
        TelaFalsa tela("mnuAberturaCaixa");
        QVERIFY(acao("mnuAberturaCaixa")->isEnabled());
        QVERIFY(botao("btnAbrirCaixa")->isEnabled());
    }
    QVERIFY(!acao("mnuAberturaCaixa")->isEnabled());
    // Registrada antes de a janela existir, vale para ela.
    janela.reset();
    TelaFalsa tela("mnuAgenda");
    janela = std::make_unique<TfrmPrincipal>();
    QVERIFY(acao("mnuAgenda")->isEnabled());
    acao("mnuAgenda")->trigger();
    QCOMPARE(tela.aberturas, 1);
    // As telas próprias já vêm ligadas.
    for (const char* n : {"mnuSair", "mnuLogoff", "mnuPermissoes", "mnuSobre", "popMudaPapelParede", "popMudaCorFundo"})
        QVERIFY2(acao(n)->isEnabled(), n);
    QVERIFY(botao("btnSair")->isEnabled());
    // mnuMudaSenha stays disabled: no screen is registered for it, and the next test shows that
    // registering one is refused.
    QVERIFY(!acao("mnuMudaSenha")->isEnabled());
}

void TestePrincipal::registroRecusaNomesInvalidos()
{
    prepara();
    // A name missing from the window's command table is refused.
    QVERIFY(!TfrmPrincipal::registraTela("mnuNaoExiste", [] {}));
    // Os comandos da própria janela não se trocam por fora.
    QVERIFY(!TfrmPrincipal::registraTela("mnuPermissoes", [] {}));
    QVERIFY(!TfrmPrincipal::registraTela("mnuMudaSenha", [] {}));
    QVERIFY(!acao("mnuMudaSenha")->isEnabled());
}

void TestePrincipal::erroNaTelaDoComando()
{
    prepara();
    // The screen throws a database error. The window must catch it and show it in a single dialog
    // titled Error, without ending the program.
    QVERIFY(TfrmPrincipal::registraTela("mnuAgenda", [] { throw ErroBanco(-902, "connection lost"); }));
    const auto desliga = qScopeGuard([] { TfrmPrincipal::registraTela("mnuAgenda", {}); });
    // The admin user, so no permission guard stands in the way.
    IdUsuario = idAdmin;
    dialogos->espera("connection lost");
    acao("mnuAgenda")->trigger();
    QCOMPARE(dialogos->mostradas.size(), 1);
    QCOMPARE(dialogos->mostradas.last().titulo, QString("Error"));
    // A janela segue: o próximo comando abre a sua tela.
    TelaFalsa outra("mnuVagasDisponiveis");
    QVERIFY(janela->Executa("mnuVagasDisponiveis"));
    QCOMPARE(outra.aberturas, 1);
    // Encerramentos counts shutdown requests; zero shows that the error did not end the program.
    QCOMPARE(Programa::Encerramentos(), 0);
}

// Each command with the module its guard checks, where 0 means the command has no module guard.
// Several commands share a module; for example, the three hour-value reports all check 13.
void TestePrincipal::moduloDeCadaComando_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("modulo");
    QTest::newRow("Veículos") << "mnuVeiculos" << 1;
    QTest::newRow("Mensalistas") << "mnuMensalistas" << 2;
    QTest::newRow("Convenios") << "mnuConvenios" << 3;
    QTest::newRow("Valor Hora Carro") << "mnuValorHoraCarro" << 19;
    QTest::newRow("Valor Hora Moto") << "mnuValorHoraMoto" << 4;
    QTest::newRow("Valor Hora Pickup") << "mnuValorHoraPickup" << 4;
    QTest::newRow("Abertura Caixa") << "mnuAberturaCaixa" << 5;
    QTest::newRow("Retirada Caixa") << "mnuRetiradaCaixa" << 6;
    QTest::newRow("Credito Caixa") << "mnuCreditoCaixa" << 7;
    QTest::newRow("Fechamento Caixa") << "mnuFechamentoCaixa" << 8;
    QTest::newRow("Consulta Caixa") << "mnuConsultaCaixa" << 9;
    QTest::newRow("Entrada/Saida") << "mnuEntradaSaida" << 11;
    QTest::newRow("Mensalistas em Atraso") << "mnuMensalistasAtraso" << 12;
    QTest::newRow("Valores Hora Carro") << "mnuValoresHoraCarro" << 13;
    QTest::newRow("Valores Hora Moto") << "mnuValoresHoraMoto" << 13;
    QTest::newRow("Valores Hora Pickup") << "mnuValoresHoraPickup" << 13;
    QTest::newRow("Dados Empresa") << "mnuDadosEmpresa" << 16;
    QTest::newRow("Ajuste de Bobina") << "mnuAjusteBobina" << 17;
    QTest::newRow("Carência") << "mnuCarencia" << 18;
    QTest::newRow("Agenda") << "mnuAgenda" << 19;
    QTest::newRow("Tabela de Valores") << "mnuTabelaValores" << 0;
    QTest::newRow("Vagas") << "mnuVagasDisponiveis" << 0;
    QTest::newRow("Veículos Procurados") << "mnuVeiculosProcurados" << 0;
    QTest::newRow("Relatório por período") << "mnuRelCaixaPeriodo" << 0;
    QTest::newRow("Tabela Padrão") << "mnuTabelaPadrao" << 0;
}

void TestePrincipal::moduloDeCadaComando()
{
    QFETCH(QString, comando);
    QFETCH(int, modulo);
    prepara();
    AbreCaixaTeste(idAdmin);
    // Negado só o módulo do comando (ou, sem módulo, todos): é recusado, ou abre quando não há guarda.
    QList<int> todos;
    // Modules 1 to 22 make the full list. The third argument of CriaUsuarioTeste lists the modules
    // the user is denied.
    for (int m = 1; m <= 22; ++m) todos << m;
    // For mnuVeiculos (module 1), the user is denied only module 1, so the screen stays at 0
    // openings. For mnuVagasDisponiveis (0), the user is denied all 22 modules and the screen
    // still opens once.
    IdUsuario = CriaUsuarioTeste("NEGADO", "x", modulo ? QList<int>{modulo} : todos);
    TelaFalsa tela(comando);
    if (modulo) dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    // Com o caixa aberto a abertura recusaria pelo caixa; aqui só a permissão importa.
    if (comando == "mnuAberturaCaixa" && modulo) {
        acao("mnuAberturaCaixa")->trigger();
        QCOMPARE(tela.aberturas, 0);
        return;
    }
    acao(comando.toLatin1())->trigger();
    QCOMPARE(tela.aberturas, modulo ? 0 : 1);
    if (!modulo) return;
    // Liberado só aquele módulo: abre.
    IdUsuario = CriaUsuarioTeste("LIBERADO", "x", [&] { QList<int> r = todos; r.removeAll(modulo); return r; }());
    acao(comando.toLatin1())->trigger();
    QCOMPARE(tela.aberturas, 1);
}

void TestePrincipal::permissaoAntesDoCaixa()
{
    prepara();
    // JOAO is denied module 11 and no cash box is open. The permission check must come first, so
    // there is one ATENÇÃO warning and no cash-box message.
    IdUsuario = CriaUsuarioTeste("JOAO", "x", {11});
    TelaFalsa tela("mnuEntradaSaida");
    // Sem o módulo e sem caixa: só a mensagem de permissão.
    dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    botao("btnLancamento")->click();
    QCOMPARE(tela.aberturas, 0);
    QCOMPARE(dialogos->mostradas.size(), 1);
    QCOMPARE(dialogos->mostradas.first().titulo, QString("ATENÇÃO"));
    QCOMPARE(dialogos->mostradas.first().icone, Dialogos::Aviso);
}

// The expected text differs between commands (accent, final dot), so each row carries its exact
// message.
void TestePrincipal::comandosQuePedemCaixaAberto_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("Retirada") << "mnuRetiradaCaixa" << "NECESSARIO QUE O CAIXA ESTEJA ABERTO.";
    QTest::newRow("Credito") << "mnuCreditoCaixa" << "NECESSÁRIO QUE O CAIXA ESTEJA ABERTO";
    QTest::newRow("Fechamento") << "mnuFechamentoCaixa" << "NECESSARIO QUE O CAIXA ESTEJA ABERTO.";
    QTest::newRow("Consulta") << "mnuConsultaCaixa" << "NECESSÁRIO QUE O CAIXA ESTEJA ABERTO.";
    QTest::newRow("Entrada/Saida") << "mnuEntradaSaida" << "NECESSÁRIO QUE O CAIXA ESTEJA ABERTO";
}

void TestePrincipal::comandosQuePedemCaixaAberto()
{
    QFETCH(QString, comando);
    QFETCH(QString, mensagem);
    prepara();
    TelaFalsa tela(comando);
    dialogos->espera(mensagem);
    // Executa returns false when a guard refuses. After a cash box is opened, the same call passes
    // and the screen opens.
    QVERIFY(!janela->Executa(comando));
    QCOMPARE(tela.aberturas, 0);
    QCOMPARE(dialogos->mostradas.first().icone, Dialogos::Aviso);
    AbreCaixaTeste(idAdmin);
    QVERIFY(janela->Executa(comando));
    QCOMPARE(tela.aberturas, 1);
}

// Opening a cash box is refused once one is open. Closing opens its screen both through the method
// and through the button, hence 2 openings.
void TestePrincipal::aberturaComCaixaAberto()
{
    prepara();
    TelaFalsa abertura("mnuAberturaCaixa");
    TelaFalsa fechamento("mnuFechamentoCaixa");
    botao("btnAbrirCaixa")->click();
    QCOMPARE(abertura.aberturas, 1);
    AbreCaixaTeste(idAdmin);
    dialogos->espera("O CAIXA JÁ ESTA ABERTO.");
    janela->aberturacaixa();
    QCOMPARE(abertura.aberturas, 1);
    janela->fechamentoCaixa();
    botao("btnFecharCaixa")->click();
    QCOMPARE(fechamento.aberturas, 2);
}

void TestePrincipal::itensOcultos()
{
    prepara();
    for (const char* n : {"mnuValorHoraCarro", "mnuValorHoraMoto", "mnuValorHoraPickup", "mnuAtualizacaoDiario",
                          "mnuFechamentoMensal", "mnuAcertoHora", "mnuPelesSistema", "mnuPapelParede",
                          "mnuMudaCorFundo", "mnuAtualizaSistema"})
        QVERIFY2(acao(n) && !acao(n)->isVisible(), n);
    for (const char* n : {"mnuVeiculos", "mnuTabelaValores", "mnuSobre", "mnuMudaSenha", "mnuLogoff"})
        QVERIFY2(acao(n) && acao(n)->isVisible(), n);
    // O gêmeo oculto da cor confere o módulo 22; o do menu de fundo não confere nada.
    IdUsuario = CriaUsuarioTeste("JOAO", "x", {22});
    dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    // A user denied module 22 is refused the hidden colour command through Executa.
    // popMudaCorFundo still opens the colour dialog, which the handler rejects.
    QVERIFY(!janela->Executa("mnuMudaCorFundo"));
    criaIni("");
    naProximaTela(NaTela([](QDialog* d) { d->reject(); }));
    acao("popMudaCorFundo")->trigger();
    // O menu do fundo abre pelo botão direito sobre a figura.
    auto* popup = janela->findChild<QMenu*>("PopupMenu1");
    QCOMPARE(popup->actions().size(), 2);
    bool abriu = false;
    // The zero-delay timer fires while the menu is open, because the emit below enters the menu's
    // own loop. It records whether the menu is visible and closes it so the emit returns.
    QTimer::singleShot(0, this, [&] {
        abriu = popup->isVisible();
        popup->close();
    });
    emit janela->findChild<QWidget*>("imgPapelParede")->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(abriu);
}

void TestePrincipal::inicioComAnoDeDoisDigitos()
{
    prepara();
    // A two-digit year format must show an error and request one shutdown before any login screen,
    // and leave the window unmaximised.
    dialogos->espera("A CONFIGURAÇÃO DO ANO DO COMPUTADOR ESTA INCOMPATIVEL.");
    // Nenhuma tela anunciada: o login não pode abrir.
    janela->IniciaSistema("dd/MM/yy");
    QCOMPARE(Programa::Encerramentos(), 1);
    QCOMPARE(dialogos->mostradas.first().icone, Dialogos::Erro);
    QVERIFY(!(janela->windowState() & Qt::WindowMaximized));
}

void TestePrincipal::inicioCompleto()
{
    prepara();
    // Clears the current user so the login must set it.
    IdUsuario = 0;
    NomeUsuario.clear();
    const int id = CriaUsuarioTeste("MARIA", "m1");
    naProximaTela(NaTela([](QDialog* t) {
        QCOMPARE(t->objectName(), QString("TfrmLogin"));
        DigitaLogin(t, "MARIA", "m1");
    }));
    // Start-up opens the login, which the handler fills in. Afterwards the user id, the maximised
    // state and the status labels reflect MARIA.
    janela->IniciaSistema("dd/MM/yyyy");
    QCOMPARE(IdUsuario, id);
    QVERIFY(janela->windowState() & Qt::WindowMaximized);
    QCOMPARE(janela->findChild<QLabel*>("stsUsuario")->text(), QString(" Usuário: MARIA"));
    QCOMPARE(janela->findChild<QLabel*>("stsData")->text(), QString(" Data: 15/03/2024"));
    QCOMPARE(Programa::Encerramentos(), 0);
    // Só uma vez.
    janela->IniciaSistema("dd/MM/yyyy");
}

void TestePrincipal::loginCanceladoNoInicioEncerra()
{
    prepara();
    // Cancelling the login at start-up requests one shutdown and leaves the window unmaximised.
    naProximaTela(NaTela([](QDialog* t) { t->findChild<QPushButton*>("btnCancela")->click(); }));
    janela->IniciaSistema("dd/MM/yyyy");
    QCOMPARE(Programa::Encerramentos(), 1);
    QVERIFY(!(janela->windowState() & Qt::WindowMaximized));
}

void TestePrincipal::logoffTrocaOUsuario()
{
    prepara();
    const int id = CriaUsuarioTeste("JOAO", "j1", {2});
    // JOAO is denied module 2. After logging in as him, the mensalistas button is refused, which
    // shows that the guards read the new IdUsuario.
    naProximaTela(NaTela([](QDialog* t) { DigitaLogin(t, "JOAO", "j1"); }));
    acao("mnuLogoff")->trigger();
    QCOMPARE(IdUsuario, id);
    QCOMPARE(Programa::Encerramentos(), 0);
    // As guardas seguintes usam o novo usuário.
    TelaFalsa tela("mnuMensalistas");
    dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    botao("btnMensalistas")->click();
    QCOMPARE(tela.aberturas, 0);
    // E ele não tem o módulo 20: nem novo logon nem permissões.
    IdUsuario = CriaUsuarioTeste("SEM20", "x", {20});
    // Two refusals are queued, one for logoff and one for permissions, since both are guarded by
    // module 20.
    dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    dialogos->espera("USUÁRIO SEM PERMISSÃO PARA ACESSAR ESTE MODULO.");
    acao("mnuLogoff")->trigger();
    acao("mnuPermissoes")->trigger();
}

void TestePrincipal::logoffCanceladoEncerra()
{
    prepara();
    naProximaTela(NaTela([](QDialog* t) { t->findChild<QPushButton*>("btnCancela")->click(); }));
    // Cancelling the login during logoff requests shutdown and keeps the admin as the current
    // user.
    acao("mnuLogoff")->trigger();
    QCOMPARE(Programa::Encerramentos(), 1);
    QCOMPARE(IdUsuario, idAdmin);
}

void TestePrincipal::sair()
{
    prepara();
    // The answer queued with the question decides the outcome: No keeps the program running, Yes
    // requests one shutdown. The menu item and the button lead to the same question.
    dialogos->espera("DESEJA SAIR DO SISTEMA?", Dialogos::Nao);
    acao("mnuSair")->trigger();
    QCOMPARE(Programa::Encerramentos(), 0);
    dialogos->espera("DESEJA SAIR DO SISTEMA?", Dialogos::Sim);
    botao("btnSair")->click();
    QCOMPARE(Programa::Encerramentos(), 1);
    QCOMPARE(dialogos->mostradas.first().icone, Dialogos::Pergunta);
}

void TestePrincipal::atualizacaoDiario()
{
    prepara();
    AbreCaixaTeste(idAdmin);
    Conexao& c = Dm->ibDataBase;
    // Two same-day launches for the same vehicle, one with situation F and one with A. After the
    // daily update, one remains in TMP_LANCAMENTOS and one is in HIST_LANCAMENTOS.
    c.executa("INSERT INTO VEICULOS (ID_VEICULO, VEI_NOME, VEI_TIPO) VALUES (1, 'GOL', 'C')");
    c.executa("INSERT INTO TMP_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_SITUACAO, "
              "TMP_TIPOVEICULO, ID_VEICULO) VALUES (1, 'ABC-1234', ?, '08:00', 'F', 'C', 1)",
              {QDate(2024, 3, 15)});
    c.executa("INSERT INTO TMP_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_SITUACAO, "
              "TMP_TIPOVEICULO, ID_VEICULO) VALUES (2, 'XYZ-9876', ?, '09:00', 'A', 'C', 1)",
              {QDate(2024, 3, 15)});
    // Committed so that AtualizacaoDiario sees the rows. The later commit ends the transaction
    // left open by the counts.
    c.transacao().confirma();
    QVERIFY(TfrmPrincipal::AtualizacaoDiario());
    Consulta q(c);
    q.abre("SELECT COUNT(*) N FROM TMP_LANCAMENTOS");
    QCOMPARE(q.inteiro("N"), 1);
    q.abre("SELECT COUNT(*) N FROM HIST_LANCAMENTOS");
    QCOMPARE(q.inteiro("N"), 1);
    c.transacao().confirma();
    // O item do menu existe, oculto e desabilitado.
    QVERIFY(!acao("mnuAtualizacaoDiario")->isEnabled());
}

// A colour and the text expected in the INI. Named colours are written by name and others as
// $00BBGGRR. For example, (117, 159, 164) becomes $00A49F75: blue A4, green 9F, red 75.
void TestePrincipal::corEscolhida_data()
{
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("azul puro") << QColor(Qt::blue) << "clBlue";
    QTest::newRow("cor do painel") << QColor(117, 159, 164) << "$00A49F75";
    QTest::newRow("creme") << QColor(255, 251, 240) << "clCream";
}

void TestePrincipal::corEscolhida()
{
    QFETCH(QColor, cor);
    QFETCH(QString, texto);
    prepara();
    // Starting from clRed makes it visible that the file changes while the global read at start-up
    // does not.
    criaIni("clRed");
    naProximaTela(NaTela([&](QDialog* d) {
        auto* cd = qobject_cast<QColorDialog*>(d);
        QVERIFY(cd);
        cd->setCurrentColor(cor);
        cd->accept();
    }));
    acao("popMudaCorFundo")->trigger();
    QCOMPARE(corDoPainel(), cor);
    // The default "?" tells a missing key apart from an empty one.
    QCOMPARE(LeIni(ArquivoConfiguracao(), "Configuracoes", "CorFundo", "?"), texto);
    // A cor lida no início não muda.
    QCOMPARE(CorFundo, QString("clRed"));
}

void TestePrincipal::corCanceladaVoltaADoInicio()
{
    prepara();
    criaIni("$00FF0000");
    naProximaTela(NaTela([](QDialog* d) {
        qobject_cast<QColorDialog*>(d)->setCurrentColor(Qt::green);
        d->accept();
    }));
    // Accepting green writes clLime. Rejecting restores the colour read at start: $00FF0000 is
    // blue in BGR order, and it is written back to the file.
    janela->MudaCorFundo();
    QCOMPARE(corDoPainel(), QColor(0, 255, 0));
    QCOMPARE(LeIni(ArquivoConfiguracao(), "Configuracoes", "CorFundo", "?"), QString("clLime"));
    naProximaTela(NaTela([](QDialog* d) { d->reject(); }));
    janela->MudaCorFundo();
    QCOMPARE(corDoPainel(), QColor(Qt::blue));
    QCOMPARE(LeIni(ArquivoConfiguracao(), "Configuracoes", "CorFundo", "?"), QString("$00FF0000"));
    // Sem cor no início, volta a do próprio painel.
    criaIni("");
    naProximaTela(NaTela([](QDialog* d) { d->reject(); }));
    janela->MudaCorFundo();
    // With no start colour, the panel returns to its own default (117, 159, 164).
    QCOMPARE(corDoPainel(), QColor(117, 159, 164));
    // Sem o INI: o aviso de arquivo inexistente, a cor na tela mesmo assim.
    QFile::remove(caminho("velmora.INI"));
    // Without the INI, the missing-file warning appears, but the colour is still applied to the
    // panel.
    dialogos->esperaContendo("Arquivo Inexistente: ");
    naProximaTela(NaTela([](QDialog* d) {
        qobject_cast<QColorDialog*>(d)->setCurrentColor(Qt::red);
        d->accept();
    }));
    janela->MudaCorFundo();
    QCOMPARE(corDoPainel(), QColor(Qt::red));
}

// Names match case-insensitively after trimming. $ hex and plain decimal are both read as
// 00BBGGRR, so 16711680 (0xFF0000) is blue. A nonzero high byte, a negative value, an unknown word
// or empty text gives an invalid colour.
void TestePrincipal::textoDasCores_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("nome") << "clBlue" << QColor(0, 0, 255);
    QTest::newRow("nome em outra caixa") << " CLMEDGRAY " << QColor(0xA0, 0xA0, 0xA4);
    QTest::newRow("hexadecimal") << "$00A49F75" << QColor(117, 159, 164);
    QTest::newRow("hexadecimal minúsculo") << "$0000ff00" << QColor(0, 255, 0);
    QTest::newRow("decimal") << "16711680" << QColor(0, 0, 255);
    QTest::newRow("zero") << "0" << QColor(0, 0, 0);
    QTest::newRow("cor de sistema") << "$FF00000F" << QColor();
    QTest::newRow("negativo") << "-1" << QColor();
    QTest::newRow("texto qualquer") << "azul" << QColor();
    QTest::newRow("vazio") << "" << QColor();
}

void TestePrincipal::textoDasCores()
{
    QFETCH(QString, texto);
    QFETCH(QColor, cor);
    QCOMPARE(CorDoTexto(texto), cor);
    // For valid colours, the text written by TextoDaCor must read back as the same colour.
    if (cor.isValid()) QCOMPARE(CorDoTexto(TextoDaCor(cor)), cor);
}

void TestePrincipal::fundoComFiguraECor()
{
    prepara();
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QVERIFY(img.save(caminho("fundo.bmp")));
    auto* figura = janela->findChild<QLabel*>("imgPapelParede");
    // As duas: só a figura.
    PathPapelParede = caminho("fundo.bmp");
    CorFundo = "clBlue";
    janela->MostraFundo();
    QCOMPARE(figura->pixmap().size(), QSize(20, 10));
    // While the picture is shown, the panel keeps its default colour instead of clBlue.
    QCOMPARE(corDoPainel(), QColor(117, 159, 164));
    // Figura que não abre: vale a cor.
    auto outra = std::make_unique<TfrmPrincipal>();
    PathPapelParede = caminho("nao-existe.jpg");
    outra->MostraFundo();
    QVERIFY(outra->findChild<QLabel*>("imgPapelParede")->pixmap().isNull());
    QCOMPARE(outra->findChild<QWidget*>("pnlFundo")->palette().color(QPalette::Window), QColor(Qt::blue));
    // Cor que não é cor: o painel fica como está.
    outra = std::make_unique<TfrmPrincipal>();
    PathPapelParede.clear();
    // clBtnFace is not read as a colour, so the panel stays as built.
    CorFundo = "clBtnFace";
    outra->MostraFundo();
    QCOMPARE(outra->findChild<QWidget*>("pnlFundo")->palette().color(QPalette::Window), QColor(117, 159, 164));
    outra.reset();
}

void TestePrincipal::papelDeParedePeloFundo()
{
    prepara();
    criaIni("");
    const QString pasta = caminho("fig");
    QDir().mkpath(pasta);
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::cyan);
    QVERIFY(img.save(pasta + "/praia.jpg", "JPG"));
    auto* figura = janela->findChild<QLabel*>("imgPapelParede");
    // Queues a handler for the wallpaper screen. It points the screen at the folder, selects the
    // first file when asked to, and presses OK.
    auto escolhe = [&](bool comArquivo) {
        naProximaTela(NaTela([=](QDialog* d) {
            auto* t = qobject_cast<TFrmPapelDeParede*>(d);
            QVERIFY(t);
            t->MudaDiretorio(pasta);
            if (comArquivo) t->findChild<QListWidget*>("lstArquivos")->setCurrentRow(0);
            t->findChild<QPushButton*>("btnOk")->click();
        }));
    };
    escolhe(true);
    acao("popMudaPapelParede")->trigger();
    QCOMPARE(figura->pixmap().size(), QSize(30, 20));
    // The saved path is absolute.
    QCOMPARE(LeIni(ArquivoConfiguracao(), "Configuracoes", "PathPapelParede", "?"), QDir(pasta).absoluteFilePath("praia.jpg"));
    // Sem arquivo: grava vazio e avisa; a figura fica até o próximo início.
    escolhe(false);
    // With no file selected, an empty path is saved and this warning is shown, but the current
    // picture stays on screen.
    dialogos->espera("FUNDO DE TELA SERÁ DESATIVADO NO PROXIMO LOGON.");
    acao("popMudaPapelParede")->trigger();
    QCOMPARE(figura->pixmap().size(), QSize(30, 20));
    QCOMPARE(LeIni(ArquivoConfiguracao(), "Configuracoes", "PathPapelParede", "?"), QString());
}

void TestePrincipal::sobre()
{
    prepara();
    // Sem módulo: qualquer usuário abre.
    QList<int> todos;
    for (int m = 1; m <= 22; ++m) todos << m;
    // A user denied all 22 modules still opens the about screen.
    IdUsuario = CriaUsuarioTeste("NINGUEM", "x", todos);
    naProximaTela(NaTela([](QDialog* d) {
        QCOMPARE(d->objectName(), QString("TFrmSobre"));
        d->accept();
    }));
    acao("mnuSobre")->trigger();
}

QObject* novoTestePrincipal() { return new TestePrincipal; }
#include "tst_principal.moc"

void TestePrincipal::telasLigadasAosComandos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("tela");
    QTest::newRow("veículos") << "mnuVeiculos" << "TfrmGrdVeiculos";
    QTest::newRow("convênios") << "mnuConvenios" << "TfrmmanutencaoConvenio";
    QTest::newRow("tabela de valores") << "mnuTabelaValores" << "TfrmManutencaoTabelaValores";
    QTest::newRow("carência") << "mnuCarencia" << "TfrmCarenciaMinutos";
    QTest::newRow("tabela padrão") << "mnuTabelaPadrao" << "TfrmConfiguracaoTabelaPadrao";
    QTest::newRow("ajuste de bobina") << "mnuAjusteBobina" << "TfrmAjusteBobina";
    QTest::newRow("dados da empresa") << "mnuDadosEmpresa" << "TFrmEmpresa";
    QTest::newRow("mensalistas em atraso") << "mnuMensalistasAtraso" << "TfrmMostraRelatorio";
    QTest::newRow("valores hora carro") << "mnuValoresHoraCarro" << "TfrmMostraRelatorio";
    QTest::newRow("valores hora moto") << "mnuValoresHoraMoto" << "TfrmMostraRelatorio";
    QTest::newRow("valores hora pickup") << "mnuValoresHoraPickup" << "TfrmMostraRelatorio";
    QTest::newRow("entrada/saída") << "mnuEntradaSaida" << "TfrmLancamentos";
    QTest::newRow("mensalistas") << "mnuMensalistas" << "TfrmGrdMensalistas";
    QTest::newRow("caixa por período") << "mnuRelCaixaPeriodo" << "TFRMRelAtendParkPeriodo";
    QTest::newRow("agenda") << "mnuAgenda" << "TfrmAgenda";
}

// RegistraTelas returns the commands from the folders' tables that the window does not know, so an
// empty list means every one was accepted. The row then checks that triggering the command opens
// the expected dialog class.
void TestePrincipal::telasLigadasAosComandos()
{
    QFETCH(QString, comando);
    QFETCH(QString, tela);
    // Todo comando das tabelas das pastas existe na tabela da janela.
    QCOMPARE(RegistraTelas(), QStringList());
    prepara();
    IdUsuario = idAdmin;
    // A mesa só abre com o caixa aberto.
    Dm->ibDataBase.executa(QStringLiteral("INSERT INTO CAIXA (ID_CAIXA, CAI_DATA, CAI_SITUACAO) VALUES (1, CURRENT_DATE, 'A')"));
    Dm->ibTransaction().confirma();
    QVERIFY(acao(comando.toLatin1())->isEnabled());
    QString aberta;
    naProximaTela([&](QDialog* d) {
        // The class name of the dialog that opened ties the command to its screen; rejecting the
        // dialog closes it.
        aberta = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    acao(comando.toLatin1())->trigger();
    QCOMPARE(aberta, tela);
}

// Alt plus a letter on the active window. Letters owned by toolbar buttons fire their command
// once. Letters already used by a menu title open that menu, leaving the command unopened. Alt+S
// asks the exit question instead, answered No.
void TestePrincipal::letrasDaBarra_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("caixaAberto");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("aberturas");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+V veículos") << int(Qt::Key_V) << false << "mnuVeiculos" << 1 << "";
    QTest::newRow("Alt+M mensalistas") << int(Qt::Key_M) << false << "mnuMensalistas" << 1 << "";
    QTest::newRow("Alt+A abrir caixa") << int(Qt::Key_A) << false << "mnuAberturaCaixa" << 1 << "";
    QTest::newRow("Alt+F fechar caixa") << int(Qt::Key_F) << true << "mnuFechamentoCaixa" << 1 << "";
    QTest::newRow("Alt+S sair") << int(Qt::Key_S) << false << "mnuSair" << 0 << "";
    // Letras que o menu já usa ficam com ele.
    QTest::newRow("Alt+C é do menu Cadastros") << int(Qt::Key_C) << false << "mnuDadosEmpresa" << 0 << "mnuCadastros";
    QTest::newRow("Alt+L é do menu Lançamentos") << int(Qt::Key_L) << true << "mnuEntradaSaida" << 0 << "mnuLancamentos";
}

void TestePrincipal::letrasDaBarra()
{
    QFETCH(int, tecla);
    QFETCH(bool, caixaAberto);
    QFETCH(QString, comando);
    QFETCH(int, aberturas);
    QFETCH(QString, menu);
    prepara();
    if (caixaAberto) AbreCaixaTeste(idAdmin);
    std::unique_ptr<TelaFalsa> tela;
    if (comando == QLatin1String("mnuSair")) dialogos->espera("DESEJA SAIR DO SISTEMA?", Dialogos::Nao);
    else tela = std::make_unique<TelaFalsa>(comando);
    // A janela na tela e ativa, como o operador a tem depois do login.
    naProximaTela(NaTela([](QDialog* t) { DigitaLogin(t, "ADMIN", "senha"); }));
    // Showing the window starts the login, answered by the handler above. QTRY waits until
    // LoginEfetuado is set before the window is activated.
    janela->show();
    QTRY_COMPARE(LoginEfetuado, true);
    QApplication::setActiveWindow(janela.get());
    QCOMPARE(QApplication::activeWindow(), janela.get());

    QTest::keyClick(janela.get(), Qt::Key(tecla), Qt::AltModifier);
    if (tela) {
        // Waits for the expected count, then waits 200 ms more and checks again, so a second
        // firing of the same shortcut would be caught.
        if (aberturas > 0) QTRY_COMPARE(tela->aberturas, aberturas);
        QTest::qWait(200);
        QCOMPARE(tela->aberturas, aberturas);
    } else {
        QTRY_COMPARE(dialogos->mostradas.size(), 1);
    }
    // The active popup shows which menu the letter opened; for button letters, none is expected.
    QWidget* popup = QApplication::activePopupWidget();
    QCOMPARE(popup ? popup->objectName() : QString(), menu);
    if (popup) popup->close();
}
