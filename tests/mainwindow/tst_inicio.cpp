/*
 * Tests program start-up: the splash progress bar and its module texts, and CarregaSistema
 * building the main window and its hidden child screens from an INI file and the database. It also
 * covers the failure path when the connection cannot be made, and the single-instance guard
 * against a second process. The single-instance tests start the auxiliar_instancia helper with
 * XDG_RUNTIME_DIR pointed at the test folder, so the instance channel stays away from the user's
 * own. usaPastaDeExecucao sets the same variable for this process and puts the old value back when
 * its guard is destroyed. Each loading test writes its own INI first.
 */
#include "database/CriaBanco.h"
#include "admin/PapelDeParedeU.h"
#include "Suporte.h"
#include "UsuariosTeste.h"
#include "core/Programa.h"
#include "core/untDm.h"
#include "admin/untFrmLogin.h"
#include "admin/untFrmPermissaoUsuario.h"
#include "admin/untFrmSobre.h"
#include "desk/untFrmFechaLancamento.h"
#include "desk/untFrmPegaCarinbo.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untInicio.h"
#include "mainwindow/untInstancia.h"
#include "mainwindow/untPrincipal.h"
#include "core/untVariaveis.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// O canal da instância numa pasta de execução própria, longe da do usuário; a de antes volta no fim.
auto usaPastaDeExecucao(const QString& pasta)
{
    // Keeps the previous value, which is null when the variable is unset, so the guard can tell an
    // unset variable from an empty one and restore exactly that state.
    QByteArray antiga = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta));
    // The returned guard must be held in a named variable. Its destructor runs at scope exit, also
    // when a QVERIFY returns early.
    return qScopeGuard([antiga] {
        if (antiga.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", antiga);
    });
}
}

class TesteInicio : public TesteBase {
    Q_OBJECT
private slots:
    void barraDoSplash();
    void carregaSistema();
    void conexaoQueFalhaNaoCriaTelas();
    void segundaInstanciaRecusada();
    void umaInstanciaPorMaquina_data();
    void umaInstanciaPorMaquina();

private:
    void criaIni(const QString& pathDB);
};

// Writes the INI that the loader reads from the test folder. The server is empty, PathDB is the
// given path, the vacancy counts are one each, and lines end in CRLF.
void TesteInicio::criaIni(const QString& pathDB)
{
    QFile f(caminho("velmora.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[Configuracoes]\r\nServidor=\r\nPathDB=%1\r\nUsuario=SYSDBA\r\nSenha=\r\n"
                           "AjusteBobina=0\r\nCarencia=0\r\nTabelaPadrao=0\r\nVagasCarro=1\r\nVagasMoto=1\r\n"
                           "VagasPickup=1\r\n")
                .arg(pathDB)
                .toUtf8());
}

void TesteInicio::barraDoSplash()
{
    TfrmSplash splash;
    auto* barra = splash.findChild<QProgressBar*>("Gauge");
    QCOMPARE(barra->value(), 0);
    // Each Avanca moves the bar by 2 (0, then 2, then 4). Conclui jumps straight to 100 whatever
    // the count, and Aguarde replaces the module label with the final message.
    splash.Avanca();
    QCOMPARE(barra->value(), 2);
    splash.Avanca();
    QCOMPARE(barra->value(), 4);
    splash.Carregando("Tela Principal");
    QCOMPARE(splash.findChild<QLabel*>("lblModulo")->text(), QString("Tela Principal"));
    splash.Conclui();
    QCOMPARE(barra->value(), 100);
    splash.Aguarde(0);
    QCOMPARE(splash.findChild<QLabel*>("lblModulo")->text(), QString("Sistema carregado com sucesso, inicializando."));
}

void TesteInicio::carregaSistema()
{
    // Builds the schema, an admin user and an open cash box, then disconnects, so CarregaSistema
    // has to reconnect on its own from the INI.
    conectaDm(CriaEstrutura);
    const int id = CriaUsuarioTeste("ADMIN", "senha");
    AbreCaixaTeste(id);
    Dm->ibDataBase.desconecta();
    criaIni(pasta->path());
    TfrmSplash splash;
    // Cada passo da barra mostra o texto da sua linha.
    QStringList vistos;
    // Records the label text each time the bar moves and skips immediate repeats, giving the
    // sequence of module names that were shown.
    connect(splash.Gauge, &QProgressBar::valueChanged, this, [&] {
        const QString t = splash.lblModulo->text();
        if (vistos.isEmpty() || vistos.last() != t) vistos << t;
    });
    // CarregaSistema returns the main window or null on failure. The unique_ptr deletes the
    // window, and its child screens with it, at the end of the test.
    std::unique_ptr<TfrmPrincipal> principal(CarregaSistema(splash, *Dm, 0));
    QVERIFY(principal);
    QCOMPARE(TfrmPrincipal::atual(), principal.get());
    QVERIFY(Dm->ibDataBase.conectada());
    // A positive IdCaixa shows that loading picked up the cash box opened above.
    QVERIFY(IdCaixa > 0);
    QCOMPARE(splash.findChild<QProgressBar*>("Gauge")->value(), 100);
    QCOMPARE(splash.findChild<QLabel*>("lblModulo")->text(), QString("Sistema carregado com sucesso, inicializando."));
    // As telas que já existem, criadas uma vez e escondidas, filhas da principal.
    for (QWidget* t : std::initializer_list<QWidget*>{principal->findChild<TFrmSobre*>(), principal->findChild<TfrmLogin*>(),
                                                       principal->findChild<TfrmPermissaoUsuario*>(),
                                                       principal->findChild<TFrmPapelDeParede*>(),
                                                       principal->findChild<TfrmFechaLancamento*>(),
                                                       principal->findChild<TFrmPegaCarinbo*>()}) {
        QVERIFY(t);
        QVERIFY(!t->isVisible());
    }
    QVERIFY(!principal->isVisible());
    // As telas que recebem argumentos (a lista de modelos da mesa, as faixas de uma tabela)
    // são criadas por quem as chama, mas o texto aparece no seu lugar do quadro.
    const QStringList quadro{"Banco de dados", "Tela Principal", "Consulta de Veículos", "Manutenção de Veículos",
                             "Consultas de Veículos", "Fechamento de Lançamentos", "Dados da Empresa", "Visualiza Relatórios",
                             "Informações sobre o Sistema", "Login do Sistema", "Permissão de Usuários", "Papel de Parede",
                             "Edição de Valores Horas", "Carência em minutos", "Ajuste de Bobina", "Manutenção de Convenios",
                             "Tabela de Valores", "Manutenção de tabelas de valores", "Configuração da Tabela Padrão",
                             "Configurações do Sistema", "Sistema carregado, iniciando."};
    // Keeps only the texts that belong to the expected list, in the order they were seen. Texts
    // from other steps are ignored, but every listed text must appear, and in the listed order.
    QStringList conhecidos;
    for (const QString& t : std::as_const(vistos))
        if (quadro.contains(t)) conhecidos << t;
    QCOMPARE(conhecidos, quadro);
}

void TesteInicio::conexaoQueFalhaNaoCriaTelas()
{
    if (!Dm) new TDm;
    // A database path that does not exist makes the connection fail. The expected dialog is
    // registered before loading, so the error message is answered instead of blocking.
    criaIni(caminho("nao-existe"));
    dialogos->esperaContendo("Contate o Administrador.");
    TfrmSplash splash;
    QVERIFY(!CarregaSistema(splash, *Dm, 0));
    QVERIFY(!Dm->ibDataBase.conectada());
    QVERIFY(!TfrmPrincipal::atual());
    // Exactly one dialog, the connection error, and no main window afterwards.
    QCOMPARE(dialogos->mostradas.size(), 1);
}

void TesteInicio::segundaInstanciaRecusada()
{
    // This process and the helper both use the test folder as their runtime dir, so they meet on
    // the same instance channel.
    const auto restaura = usaPastaDeExecucao(pasta->path());
    QString saida;
    int codigo = -1;
    // Starts the helper as a separate process and waits up to 60 s for it to finish. It captures
    // the trimmed stdout, which is PRIMEIRA or the refusal message the helper received, and the
    // exit code.
    auto rodaOutra = [&] {
        QProcess outra;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert("XDG_RUNTIME_DIR", pasta->path());
        amb.insert("QT_QPA_PLATFORM", "offscreen");
        outra.setProcessEnvironment(amb);
        // QSignalSpy::wait spins the event loop, which lets the first instance answer the helper's
        // request while this test waits.
        QSignalSpy fim(&outra, &QProcess::finished);
        outra.start(QCoreApplication::applicationDirPath() + "/auxiliar_instancia", {pasta->path()});
        QVERIFY(outra.waitForStarted());
        // Laço de eventos rodando: a primeira atende o pedido enquanto a outra espera.
        QVERIFY(fim.wait(60000));
        saida = QString::fromUtf8(outra.readAllStandardOutput()).trimmed();
        codigo = outra.exitCode();
    };
    {
        // The first instance lives only in this block. Leaving the block releases the channel, so
        // the later run is accepted.
        InstanciaUnica primeira;
        QVERIFY(primeira.Primeira());
        QWidget janela;
        // A window is set so the first instance has something to bring forward when another
        // process asks.
        primeira.FixaJanela(&janela);
        QSignalSpy frente(&primeira, &InstanciaUnica::frentePedida);
        rodaOutra();
        QCOMPARE(saida, QString("ATENÇÃO|3|NÃO E POSSÍVEL EXECUTAR DUAS INSTANCIAS DO MESMO SISTEMA."));
        QCOMPARE(codigo, 0);
        // frentePedida may arrive after the helper has exited, so the test waits up to 10 s if the
        // signal has not fired yet. Exactly one request is expected.
        if (frente.isEmpty()) QVERIFY(frente.wait(10000));
        QCOMPARE(frente.size(), 1);
    }
    // Com a primeira encerrada, a próxima entra.
    rodaOutra();
    QCOMPARE(saida, QString("PRIMEIRA"));
    QCOMPARE(codigo, 0);
}

// Two rows: the first instance runs under the same account, or under another account whose program
// folder cannot be written by it.
void TesteInicio::umaInstanciaPorMaquina_data()
{
    QTest::addColumn<bool>("outraConta");
    QTest::newRow("mesma conta") << false;
    // Instalação real: pasta do programa do administrador, com o arquivo da trava instalado.
    QTest::newRow("outra conta, pasta do programa sem escrita") << true;
}

void TesteInicio::umaInstanciaPorMaquina()
{
    QFETCH(bool, outraConta);
    // Running the helper under another account needs root, so without root that row is skipped.
    if (outraConta && geteuid() != 0) QSKIP("rodar como outra conta pede o administrador");
    QVERIFY(QFile::setPermissions(pasta->path(), QFileDevice::Permissions(0x7711)));
    const QString programa = caminho("programa");
    QVERIFY(QDir().mkdir(programa));
    // Fixes the program folder for this process. The helper receives the same path as its first
    // argument.
    Programa::FixaDiretorio(programa);
    const auto restaura = usaPastaDeExecucao(pasta->path());
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert("QT_QPA_PLATFORM", "offscreen");
    QStringList argumentos{programa, "--segura"};
    // For the other account, the lock file is created in advance with mode 0644, and the program
    // folder is made 0755. The helper also gets its own 0700 runtime folder owned by the user and
    // group it is switched to with --usuario.
    if (outraConta) {
        QFile trava(InstanciaUnica::ArquivoTrava());
        QVERIFY(trava.open(QIODevice::WriteOnly));
        trava.close();
        QCOMPARE(::chmod(QFile::encodeName(trava.fileName()).constData(), 0644), 0);
        QCOMPARE(::chmod(QFile::encodeName(programa).constData(), 0755), 0);
        const QString execucao = caminho("execucao-outra");
        QVERIFY(QDir().mkdir(execucao));
        QCOMPARE(::chown(QFile::encodeName(execucao).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(execucao).constData(), 0700), 0);
        amb.insert("XDG_RUNTIME_DIR", execucao);
        argumentos << "--usuario" << "65534:65534";
    } else {
        amb.insert("XDG_RUNTIME_DIR", pasta->path());
    }

    // A primeira é outro processo, que fica rodando.
    QProcess primeira;
    primeira.setProcessEnvironment(amb);
    primeira.start(QCoreApplication::applicationDirPath() + "/auxiliar_instancia", argumentos);
    QVERIFY(primeira.waitForStarted());
    // Kills the helper if the test leaves early, so a failed check does not leave it running and
    // holding the instance.
    const auto encerra = qScopeGuard([&] {
        if (primeira.state() != QProcess::NotRunning) {
            primeira.kill();
            primeira.waitForFinished();
        }
    });
    // Reads until a full line arrives or 30 s pass without output. The helper prints PRIMEIRA once
    // it holds the instance.
    QByteArray saida;
    while (!saida.contains("\n") && primeira.waitForReadyRead(30000)) saida += primeira.readAllStandardOutput();
    QCOMPARE(saida.trimmed(), QByteArray("PRIMEIRA"));
    {
        InstanciaUnica segunda;
        // The refusal dialog is queued first, because the second instance shows it when Primeira
        // fails.
        dialogos->espera("NÃO E POSSÍVEL EXECUTAR DUAS INSTANCIAS DO MESMO SISTEMA.");
        QVERIFY(!segunda.Primeira());
    }
    // Uma queda da primeira não deixa trava para trás.
    primeira.kill();
    QVERIFY(primeira.waitForFinished(30000));
    QCOMPARE(primeira.exitStatus(), QProcess::CrashExit);
    InstanciaUnica depois;
    QVERIFY(depois.Primeira());
    // Criado pelo programa, o arquivo fica ao lado da configuração e qualquer conta o abre.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(InstanciaUnica::ArquivoTrava()).constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits, which must be 0644 so any account can open
    // the file.
    QCOMPARE(int(st.st_mode & 0777), 0644);
}

QObject* novoTesteInicio() { return new TesteInicio; }
#include "tst_inicio.moc"
