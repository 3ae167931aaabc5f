#include "database/CriaBanco.h"
#include "admin/PapelDeParedeU.h"
#include "Suporte.h"
#include "UsuariosTeste.h"
#include "core/untDm.h"
#include "admin/untFrmLogin.h"
#include "admin/untFrmPermissaoUsuario.h"
#include "admin/untFrmSobre.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untInicio.h"
#include "mainwindow/untInstancia.h"
#include "mainwindow/untPrincipal.h"
#include "core/untVariaveis.h"
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>

class TesteInicio : public TesteBase {
    Q_OBJECT
private slots:
    void barraDoSplash();
    void carregaSistema();
    void conexaoQueFalhaNaoCriaTelas();
    void segundaInstanciaRecusada();

private:
    void criaIni(const QString& pathDB);
};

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
    conectaDm(CriaEstrutura);
    const int id = CriaUsuarioTeste("ADMIN", "senha");
    AbreCaixaTeste(id);
    Dm->ibDataBase.desconecta();
    criaIni(pasta->path());
    TfrmSplash splash;
    std::unique_ptr<TfrmPrincipal> principal(CarregaSistema(splash, *Dm, 0));
    QVERIFY(principal);
    QCOMPARE(TfrmPrincipal::atual(), principal.get());
    QVERIFY(Dm->ibDataBase.conectada());
    QVERIFY(IdCaixa > 0);
    QCOMPARE(splash.findChild<QProgressBar*>("Gauge")->value(), 100);
    QCOMPARE(splash.findChild<QLabel*>("lblModulo")->text(), QString("Sistema carregado com sucesso, inicializando."));
    // As telas que já existem, criadas uma vez e escondidas, filhas da principal.
    for (QWidget* t : std::initializer_list<QWidget*>{principal->findChild<TFrmSobre*>(), principal->findChild<TfrmLogin*>(),
                                                       principal->findChild<TfrmPermissaoUsuario*>(),
                                                       principal->findChild<TFrmPapelDeParede*>()}) {
        QVERIFY(t);
        QVERIFY(!t->isVisible());
    }
    QVERIFY(!principal->isVisible());
    QCOMPARE(TelasIniciais().size(), 36);
}

void TesteInicio::conexaoQueFalhaNaoCriaTelas()
{
    if (!Dm) new TDm;
    criaIni(caminho("nao-existe"));
    dialogos->esperaContendo("Contate o Administrador.");
    TfrmSplash splash;
    QVERIFY(!CarregaSistema(splash, *Dm, 0));
    QVERIFY(!Dm->ibDataBase.conectada());
    QVERIFY(!TfrmPrincipal::atual());
    QCOMPARE(dialogos->mostradas.size(), 1);
}

void TesteInicio::segundaInstanciaRecusada()
{
    // A trava e o canal numa pasta de execução própria, longe da do usuário.
    const QByteArray antiga = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", pasta->path().toLocal8Bit());
    const auto restaura = qScopeGuard([&] {
        if (antiga.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", antiga);
    });
    QString saida;
    int codigo = -1;
    auto rodaOutra = [&] {
        QProcess outra;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert("XDG_RUNTIME_DIR", pasta->path());
        amb.insert("QT_QPA_PLATFORM", "offscreen");
        outra.setProcessEnvironment(amb);
        QSignalSpy fim(&outra, &QProcess::finished);
        outra.start(QCoreApplication::applicationDirPath() + "/auxiliar_instancia");
        QVERIFY(outra.waitForStarted());
        // Laço de eventos rodando: a primeira atende o pedido enquanto a outra espera.
        QVERIFY(fim.wait(60000));
        saida = QString::fromUtf8(outra.readAllStandardOutput()).trimmed();
        codigo = outra.exitCode();
    };
    {
        InstanciaUnica primeira;
        QVERIFY(primeira.Primeira());
        QWidget janela;
        primeira.FixaJanela(&janela);
        QSignalSpy frente(&primeira, &InstanciaUnica::frentePedida);
        rodaOutra();
        QCOMPARE(saida, QString("ATENÇÃO|3|NÃO E POSSÍVEL EXECUTAR DUAS INSTANCIAS DO MESMO SISTEMA."));
        QCOMPARE(codigo, 0);
        if (frente.isEmpty()) QVERIFY(frente.wait(10000));
        QCOMPARE(frente.size(), 1);
    }
    // Com a primeira encerrada, a próxima entra.
    rodaOutra();
    QCOMPARE(saida, QString("PRIMEIRA"));
    QCOMPARE(codigo, 0);
}

QObject* novoTesteInicio() { return new TesteInicio; }
#include "tst_inicio.moc"
