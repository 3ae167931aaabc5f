// O servidor Firebird parado e reiniciado com o programa conectado: a operação seguinte falha
// com a mensagem da conexão perdida, nada fica pela metade, e a próxima já funciona sem
// reiniciar o programa. Cada teste usa um servidor próprio em 127.0.0.1, que ele mesmo para
// e sobe de novo pelo número do processo (o do test.sh não é tocado).
#include "../desk/ApoioMesa.h"
#include "database/CriaBanco.h"
#include "Dados.h"
#include "Suporte.h"
#include "Telas.h"
#include "base/uFuncao.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "core/untVariaveis.h"
#include "desk/ValoresMesa.h"
#include "desk/untFrmFechaLancamento.h"
#include "desk/untFrmLancamentos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
const QString perdida = QStringLiteral("A CONEXÃO COM O BANCO DE DADOS FOI PERDIDA");
const QString naoGravado = QStringLiteral("O FECHAMENTO NÃO FOI GRAVADO.");
const QString raizScript = QStringLiteral(QUORVANE_FONTES "/scripts/servidor-fb.sh");

// Sem Qt: vale também fora da linha principal.
bool portaAberta(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool aberta = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return aberta;
}

void pausa(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// O filho de um processo, pela tabela de processos.
qint64 filhoDe(qint64 pai)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& p : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = p.toLongLong(&numero);
        if (!numero) continue;
        QFile stat(proc.filePath(p + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (nome) estado pai ...": o nome pode ter espaços e parênteses; o resto vem depois do último ")".
        const QByteArray linha = stat.readAll();
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1 && campos.at(1).toLongLong() == pai) return pid;
    }
    return 0;
}

// Um servidor próprio: a pasta preparada pelo script dos testes; o processo, deste teste.
class ServidorProprio {
public:
    QString raiz, senha;
    int porta = 0;

    bool prepara()
    {
        // O script sobe o servidor para preparar a pasta e a senha; ele é parado logo em
        // seguida, pelo seu número (também quando não chegou a responder), e daí em diante o
        // processo é deste teste.
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(R"sh(
. '%1' || exit 1
FB_PORTA_INICIAL=$((3100 + RANDOM % 80))
inicia_servidor_teste >/dev/null && ok=1
if [ -n "${FB_PID:-}" ]; then
  # O servidor é o filho do runuser: parado pelo número dele, e derrubado se não parar.
  filho="$(cat /proc/$FB_PID/task/$FB_PID/children 2>/dev/null)"
  if [ -n "$filho" ]; then
    kill $filho 2>/dev/null
    for i in $(seq 1 30); do kill -0 $filho 2>/dev/null || break; sleep 0.1; done
    kill -9 $filho 2>/dev/null
  else
    kill $FB_PID 2>/dev/null
  fi
  wait $FB_PID
fi
if [ -n "${ok:-}" ]; then echo "$FB_RAIZ $FB_PORTA $FB_SENHA"; else rm -rf "$FB_RAIZ"; fi
)sh").arg(raizScript)});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        const QStringList v = QString::fromUtf8(p.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        if (v.size() != 3) {
            qWarning("o script não preparou o servidor: %s", p.readAllStandardError().constData());
            return false;
        }
        raiz = v[0];
        porta = v[1].toInt();
        senha = v[2].trimmed();
        for (int i = 0; i < 200 && portaAberta(porta); ++i) pausa(100);
        if (!portaAberta(porta)) return true;
        porta = 0;
        return false;
    }

    bool sobe()
    {
        aguardaFim();
        if (portaAberta(porta)) return false;
        proc.setProgram(QStringLiteral("runuser"));
        proc.setArguments({QStringLiteral("-u"), QStringLiteral("firebird"), QStringLiteral("--"), QStringLiteral("env"),
                           QStringLiteral("FIREBIRD=") + raiz, QStringLiteral("FIREBIRD_LOCK=") + raiz + QStringLiteral("/lock"),
                           QStringLiteral("/usr/sbin/firebird")});
        proc.setStandardOutputFile(raiz + QStringLiteral("/servidor.log"), QIODevice::Append);
        proc.setStandardErrorFile(raiz + QStringLiteral("/servidor.log"), QIODevice::Append);
        proc.start();
        if (!proc.waitForStarted()) return false;
        for (int i = 0; i < 100; ++i) {
            if (portaAberta(porta)) {
                // O servidor é o filho do runuser: é ele que recebe o sinal de parada.
                servidor = filhoDe(proc.processId());
                return servidor > 0;
            }
            if (proc.state() != QProcess::Running) return false;
            QTest::qWait(100);
        }
        return false;
    }

    // Para o servidor pelo número do processo; pode ser chamada de outra linha de execução.
    void para()
    {
        const pid_t pid = pid_t(servidor.exchange(0));
        if (pid <= 0) return;
        // Com uma conexão aberta, o servidor demora a atender o pedido de parada; depois de
        // 2 segundos ele é derrubado. Parado é quando a porta fecha.
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 20 && portaAberta(porta); ++i) pausa(100);
        if (portaAberta(porta)) ::kill(pid, SIGKILL);
        for (int i = 0; i < 100 && portaAberta(porta); ++i) pausa(100);
    }

    ~ServidorProprio()
    {
        // O Dm larga a conexão antes de o servidor sumir de vez.
        if (Dm) Dm->DataModuleDestroy();
        para();
        aguardaFim();
        if (!raiz.isEmpty()) QDir(raiz).removeRecursively();
    }
    QString nomeBanco() const { return QStringLiteral("localhost/%1:%2/dados/Dados.fdb").arg(porta).arg(raiz); }

private:
    QProcess proc;
    std::atomic<qint64> servidor{0};

    // O runuser termina quando o servidor termina.
    void aguardaFim()
    {
        if (proc.state() == QProcess::NotRunning) return;
        if (!proc.waitForFinished(20000)) {
            proc.kill();
            proc.waitForFinished();
        }
    }
};

// A impressora no meio do recibo: um canal (FIFO) já cheio, em que o recibo espera. Outra linha
// de execução vê o recibo começar, faz a sua ação (parar o servidor) e só então deixa o recibo
// sair, e guarda o que saiu.
class ImpressoraPresa {
public:
    explicit ImpressoraPresa(const QString& caminho) : nome(caminho) {}
    ~ImpressoraPresa()
    {
        terminou = true;
        if (linha.joinable()) linha.join();
        if (fd >= 0) ::close(fd);
    }

    bool prepara()
    {
        if (::mkfifo(QFile::encodeName(nome).constData(), 0600) != 0) return false;
        // Leitura e escrita: a abertura não espera, e a impressão encontra um leitor.
        fd = ::open(QFile::encodeName(nome).constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0) return false;
        ::fcntl(fd, F_SETPIPE_SZ, 4096);
        const QByteArray enche(512, 'x');
        for (;;) {
            const ssize_t n = ::write(fd, enche.constData(), size_t(enche.size()));
            if (n < 0) break;
            preenchido += int(n);
        }
        return preenchido > 0;
    }

    void vigia(std::function<void()> acao)
    {
        linha = std::thread([this, acao = std::move(acao)] {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            bool abriu = false;
            while (!(abriu = abertos() >= 2) && std::chrono::steady_clock::now() < limite) pausa(20);
            if (abriu) {
                acao();
                agiu = true;
            }
            // Esvazia (também sem ter agido, para a impressão não ficar presa) até o teste
            // avisar que a tela terminou: a impressão já fechou o canal.
            char buf[4096];
            for (;;) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0) {
                    saiu.append(buf, int(n));
                    continue;
                }
                if (terminou || std::chrono::steady_clock::now() > limite) break;
                pausa(20);
            }
        });
    }

    // Chamada depois que a tela fechou: o que a impressão escreveu (sem o enchimento).
    QByteArray recibo()
    {
        terminou = true;
        if (linha.joinable()) linha.join();
        return saiu.mid(preenchido);
    }
    bool agiuDuranteORecibo() const { return agiu; }

private:
    QString nome;
    int fd = -1;
    int preenchido = 0;
    std::thread linha;
    QByteArray saiu;
    std::atomic<bool> agiu{false}, terminou{false};

    // Quantos descritores deste processo apontam para o canal (o da vigia e o da impressão).
    int abertos() const
    {
        const QString alvo = QFileInfo(nome).absoluteFilePath();
        int n = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& f : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (QFileInfo(fds.filePath(f)).symLinkTarget() == alvo) ++n;
        return n;
    }
};

// Uma gravação como as telas fazem: um passo no guarda de erros das telas, o procedimento pelo
// chamador comum (a mensagem vai pelo TrataErro).
bool gravaModelo(int id)
{
    bool gravou = false;
    ExecutaPasso([&] {
        ProcedimentoArmazenado& sp = IniciaProcedimento(QStringLiteral("PROC_VEICULOS"));
        sp.param(QStringLiteral("ID_VEICULO"), 0);
        sp.param(QStringLiteral("VEI_NOME"), QStringLiteral("MODELO %1").arg(id));
        sp.param(QStringLiteral("VEI_TIPO"), QStringLiteral("C"));
        gravou = ExecutaProcedimento();
    });
    return gravou;
}

// Uma leitura cujo erro escapa para o guarda de erros das telas.
bool leModelos(int& n)
{
    return ExecutaPasso([&] { n = ContaRegistros(QStringLiteral("VEICULOS"), {}); });
}
}

class TesteServidorReinicio : public TesteBase {
    Q_OBJECT
private slots:
    void initTestCase();
    void operacaoDepoisDoReinicio_data();
    void operacaoDepoisDoReinicio();
    void conexaoNovaComServidorParado();
    void fechamentoComServidorParado_data();
    void fechamentoComServidorParado();
    void chegadaComServidorParado_data();
    void chegadaComServidorParado();
    void chegadaDepoisDoReinicio();
    void cleanup();

private:
    std::unique_ptr<ServidorProprio> servidor;
    // A mesa ligada ao servidor próprio, com um só modelo de carro (GOL).
    void preparaMesa();
    // Uma chegada na mesa até a confirmação: placa, tipo proposto, modelo e Sim.
    static void chega(const QString& placa);
    // O banco criado pelo motor embarcado, entregue ao servidor e aberto pelo Dm.
    void conectaPeloServidor();
};

void TesteServidorReinicio::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/sbin/firebird"))) QSKIP("sem o servidor Firebird instalado");
    if (::geteuid() != 0) QSKIP("o servidor próprio sobe como o usuário firebird (precisa de root)");
}

void TesteServidorReinicio::cleanup()
{
    servidor.reset();
    TesteBase::cleanup();
}

void TesteServidorReinicio::conectaPeloServidor()
{
    // Outra execução pode pegar a mesma porta livre ao mesmo tempo: mais duas tentativas.
    for (int i = 0; i < 3; ++i) {
        servidor = std::make_unique<ServidorProprio>();
        if (servidor->prepara()) break;
    }
    QVERIFY(servidor->porta > 0);
    const QString modelo = BancoModelo::copia(pasta->path(), QStringLiteral("Dados.fdb"), CriaEstrutura);
    const QString destino = servidor->raiz + QStringLiteral("/dados/Dados.fdb");
    QVERIFY(QFile::copy(modelo, destino));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("firebird:firebird"), destino}), 0);
    QVERIFY(servidor->sobe());
    if (!Dm) new TDm;
    Dm->ibDataBase.conecta(servidor->nomeBanco(), QStringLiteral("SYSDBA"), servidor->senha);
    Executa(QStringLiteral("INSERT INTO CAIXA (ID_CAIXA, CAI_DATA, CAI_SITUACAO) VALUES (1, ?, 'A')"), {QDate(2024, 3, 15)});
    IdCaixa = 1;
}

void TesteServidorReinicio::operacaoDepoisDoReinicio_data()
{
    QTest::addColumn<bool>("gravacao");   // a operação que encontra a conexão caída grava ou lê
    QTest::addColumn<bool>("aindaParado"); // as seguintes ainda encontram o servidor parado
    QTest::newRow("leitura") << false << false;
    QTest::newRow("gravacao") << true << false;
    QTest::newRow("leitura e gravacao com o servidor ainda parado") << true << true;
}

void TesteServidorReinicio::operacaoDepoisDoReinicio()
{
    QFETCH(bool, gravacao);
    QFETCH(bool, aindaParado);
    conectaPeloServidor();
    if (QTest::currentTestFailed()) return;
    QVERIFY(gravaModelo(1));
    int n = 0;
    QVERIFY(leModelos(n));
    QCOMPARE(n, 1);

    servidor->para();
    if (aindaParado) {
        // Cada tentativa com o servidor fora do ar falha com a mesma mensagem, sem travar.
        for (int i = 0; i < 2; ++i) {
            dialogos->esperaContendo(perdida);
            QVERIFY(!gravaModelo(2));
            dialogos->esperaContendo(perdida);
            QVERIFY(!leModelos(n));
        }
        QVERIFY(Dm->ibDataBase.perdida());
    }
    QVERIFY(servidor->sobe());
    if (!aindaParado) {
        dialogos->esperaContendo(perdida);
        QVERIFY(gravacao ? !gravaModelo(2) : !leModelos(n));
        QVERIFY(Dm->ibDataBase.perdida());
    }
    QCOMPARE(dialogos->confere(), QString());
    for (const auto& m : std::as_const(dialogos->mostradas)) {
        QCOMPARE(m.icone, Dialogos::Erro);
        QVERIFY2(m.texto.endsWith(QStringLiteral("NA PRÓXIMA OPERAÇÃO O PROGRAMA SE RECONECTA SOZINHO.")), qPrintable(m.texto));
    }
    // A operação seguinte reconecta e funciona; nada da que falhou ficou gravado.
    QVERIFY(leModelos(n));
    QCOMPARE(n, 1);
    QVERIFY(!Dm->ibDataBase.perdida());
    QVERIFY(gravaModelo(3));
    QCOMPARE(LeTexto(QStringLiteral("SELECT LIST(VEI_NOME, ',') FROM (SELECT VEI_NOME FROM VEICULOS ORDER BY 1)")),
             QStringLiteral("MODELO 1,MODELO 3"));
    // Desconectar de propósito desliga a reconexão.
    Dm->ibDataBase.desconecta();
    QVERIFY(!Dm->ibDataBase.perdida());
    try {
        ContaRegistros(QStringLiteral("VEICULOS"), {});
        QFAIL("leu depois de desconectar");
    } catch (const ErroBanco& e) {
        QVERIFY(!e.conexaoPerdida());
    }
    QVERIFY(!Dm->ibDataBase.conectada());
}

void TesteServidorReinicio::conexaoNovaComServidorParado()
{
    conectaPeloServidor();
    if (QTest::currentTestFailed()) return;
    servidor->para();
    // Não havia conexão para perder: vale a mensagem de sempre, e nada é refeito depois.
    Conexao nova;
    try {
        nova.conecta(servidor->nomeBanco(), QStringLiteral("SYSDBA"), servidor->senha);
        QFAIL("conectou com o servidor parado");
    } catch (const ErroBanco& e) {
        QVERIFY(!e.conexaoPerdida());
        QVERIFY(!TraduzErro(e).texto.contains(perdida));
    }
    QVERIFY(!nova.perdida());
    QVERIFY(servidor->sobe());
    try {
        Consulta q(nova);
        q.abre(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        QFAIL("a conexão que nunca abriu foi refeita sozinha");
    } catch (const ErroBanco& e) {
        QVERIFY(!e.conexaoPerdida());
    }
}

void TesteServidorReinicio::fechamentoComServidorParado_data()
{
    QTest::addColumn<QString>("quando");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("servidor fora do ar no Sim") << "fora" << perdida;
    QTest::newRow("servidor reiniciado antes do Sim") << "reiniciado" << perdida;
    // O fechamento já foi feito no servidor e o recibo está saindo quando o servidor para.
    QTest::newRow("servidor parado durante o recibo") << "recibo" << naoGravado;
}

void TesteServidorReinicio::fechamentoComServidorParado()
{
    QFETCH(QString, quando);
    QFETCH(QString, mensagem);
    conectaPeloServidor();
    if (QTest::currentTestFailed()) return;
    InsereModelo(1, QStringLiteral("GOL"), QStringLiteral("C"));
    InsereTabela(1, QStringLiteral("NORMAL"), QStringLiteral("S"));
    InsereFaixa(1, 1, QStringLiteral("C"), QStringLiteral("00:00"), QStringLiteral("99:59"), Moeda::deReais(10));
    Executa(QStringLiteral("INSERT INTO TMP_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_TIPOVEICULO, "
                           "ID_VEICULO) VALUES (7, 'ABC-1234', ?, '08:20', 'C', 1)"),
            {QDate(2024, 3, 15)});
    IdLancamentoAtual = 7;
    TipoVeiculoAtual = QStringLiteral("C");
    TabelaPadrao = 1;
    const QString situacao = QStringLiteral("SELECT TMP_SITUACAO || ' ' || COALESCE(ID_CAIXA, 0) FROM TMP_LANCAMENTOS "
                                            "WHERE ID_LANCAMENTO = 7");
    ImpressoraPresa impressora(caminho("IMPRESSORA"));
    if (quando == QLatin1String("recibo")) {
        QVERIFY(impressora.prepara());
        PortaImp = caminho("IMPRESSORA");
        impressora.vigia([this] { servidor->para(); });
    } else {
        PortaImp = caminho("RECIBO.TXT");
    }

    // Primeiro fechamento: a tela já está no Sim quando o servidor cai.
    naProximaTela(NaTela([&](QDialog* t) {
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        QVERIFY(Controle<QWidget>(t, "pnlFechar")->isVisible());
        if (quando != QLatin1String("recibo")) servidor->para();
        if (quando == QLatin1String("reiniciado")) QVERIFY(servidor->sobe());
        dialogos->esperaContendo(mensagem);
        Controle<QPushButton>(t, "btnSim")->click();
    }));
    AbreTela<TfrmFechaLancamento>(nullptr);
    QCOMPARE(dialogos->confere(), QString());
    QCOMPARE(dialogos->mostradas.last().icone, Dialogos::Erro);
    if (quando == QLatin1String("recibo")) {
        // O recibo saiu com o servidor já parado, e o operador foi avisado de que ele não vale.
        QVERIFY(impressora.agiuDuranteORecibo());
        const QByteArray recibo = impressora.recibo();
        QVERIFY2(recibo.contains("COMPROVANTE DE SAIDA DO ESTACIONAMENTO"), recibo.constData());
    } else {
        QVERIFY(!QFile::exists(caminho("RECIBO.TXT")));
    }
    if (quando != QLatin1String("reiniciado")) QVERIFY(servidor->sobe());
    // Não gravado, como a mensagem disse: o lançamento continua em aberto, fora do caixa.
    QCOMPARE(LeTexto(situacao), QStringLiteral("A 0"));

    // O segundo, sem reiniciar o programa, grava.
    PortaImp = caminho("RECIBO.TXT");
    naProximaTela(NaTela([&](QDialog* t) {
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        QVERIFY(!t->isVisible());
    }));
    AbreTela<TfrmFechaLancamento>(nullptr);
    QCOMPARE(dialogos->confere(), QString());
    QCOMPARE(LeTexto(situacao), QStringLiteral("F 1"));
    QVERIFY(QFile::exists(caminho("RECIBO.TXT")));
}

void TesteServidorReinicio::preparaMesa()
{
    TfrmLancamentos::LigaFechaLancamento({});
    TfrmLancamentos::LigaMostraProcurado({});
    LimpaValoresMesa();
    conectaPeloServidor();
    if (QTest::currentTestFailed()) return;
    ValoresDaMesa(caminho(QStringLiteral("porta.txt")));
    InsereModelo(1, QStringLiteral("GOL"), QStringLiteral("C"));
}

void TesteServidorReinicio::chega(const QString& placa)
{
    Digita(placa);
    Tecla(Qt::Key_Return);
    Digita(QStringLiteral("gol"));
    Tecla(Qt::Key_Return);
}

void TesteServidorReinicio::chegadaComServidorParado_data()
{
    QTest::addColumn<QString>("quando");
    QTest::addColumn<bool>("gravada"); // a primeira chegada ficou gravada e impressa
    QTest::newRow("servidor fora do ar no Sim") << "fora" << false;
    QTest::newRow("servidor reiniciado antes do Sim") << "reiniciado" << false;
    // A entrada já foi gravada e o comprovante está saindo quando o servidor para; o contador
    // da mesa é relido depois, com o servidor ainda parado.
    QTest::newRow("servidor parado durante o comprovante") << "comprovante" << true;
}

void TesteServidorReinicio::chegadaComServidorParado()
{
    QFETCH(QString, quando);
    QFETCH(bool, gravada);
    preparaMesa();
    if (QTest::currentTestFailed()) return;
    const QString porta = caminho(QStringLiteral("porta.txt"));
    ImpressoraPresa impressora(caminho(QStringLiteral("IMPRESSORA")));
    bool parou = false;
    if (quando == QLatin1String("comprovante")) {
        QVERIFY(impressora.prepara());
        PortaImp = caminho(QStringLiteral("IMPRESSORA"));
        impressora.vigia([this] { servidor->para(); });
    } else {
        // A prévia já está na mesa quando o servidor cai: o operador responde Sim a uma
        // confirmação que não pode mais ser gravada.
        Espia::instala([&](const Dialogos::Mensagem& m) {
            if (parou || m.texto != QStringLiteral("CONFIRMA LANÇAMENTO?")) return;
            parou = true;
            servidor->para();
            if (quando == QLatin1String("reiniciado")) QVERIFY(servidor->sobe());
        });
    }
    // Gravada a primeira, a seguinte é de outro carro; senão o operador tenta o mesmo de novo.
    const QString segunda = gravada ? QStringLiteral("DEF5678") : QStringLiteral("ABC1234");
    naProximaTela(NaTela([&](QDialog* tela) {
        Mesa m(tela);
        QVERIFY(m.esperandoPlaca());
        QCOMPARE(m.stVeiculosSair->text(), QStringLiteral("0"));
        dialogos->espera(QStringLiteral("CONFIRMA LANÇAMENTO?"), Dialogos::Sim);
        if (!gravada) dialogos->esperaContendo(perdida);
        chega(QStringLiteral("ABC1234"));
        // O contador é relido quando a mesa fica ociosa: com o servidor ainda parado, ele fica
        // como estava, sem mensagem (a entrada já está gravada e impressa).
        QTest::qWait(50);
        QCOMPARE(dialogos->confere(), QString());
        QVERIFY(m.esperandoPlaca());
        QCOMPARE(m.stVeiculosSair->text(), QStringLiteral("0"));
        if (gravada) QVERIFY(impressora.agiuDuranteORecibo());
        else QVERIFY(parou);
        QVERIFY(!QFile::exists(porta));
        if (quando != QLatin1String("reiniciado")) QVERIFY(servidor->sobe());

        // A chegada seguinte, na mesma mesa, grava e imprime.
        PortaImp = porta;
        dialogos->espera(QStringLiteral("CONFIRMA LANÇAMENTO?"), Dialogos::Sim);
        chega(segunda);
        QCOMPARE(dialogos->confere(), QString());
        QVERIFY(m.esperandoPlaca());
        QTRY_COMPARE(m.stVeiculosSair->text(), gravada ? QStringLiteral("2") : QStringLiteral("1"));
        Tecla(Qt::Key_Escape);
    }));
    AbreLancamentos(nullptr);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(dialogos->confere(), QString());
    QCOMPARE(Situacao(QStringLiteral("ABC-1234")), QStringLiteral("A"));
    QCOMPARE(Situacao(QStringLiteral("DEF-5678")), gravada ? QStringLiteral("A") : QString());
    QCOMPARE(Conta(QStringLiteral("TMP_LANCAMENTOS")), gravada ? 2 : 1);
    const QString id = QStringLiteral("SELECT ID_LANCAMENTO FROM TMP_LANCAMENTOS WHERE TMP_PLACA = ?");
    const QString placa2 = segunda.left(3) + QLatin1Char('-') + segunda.mid(3);
    QCOMPARE(Apoio::le(porta), Ticket(placa2, QStringLiteral("GOL"), LeTexto(id, {placa2}).toInt(), {}));
    if (gravada)
        QCOMPARE(impressora.recibo(),
                 Ticket(QStringLiteral("ABC-1234"), QStringLiteral("GOL"), LeTexto(id, {QStringLiteral("ABC-1234")}).toInt(), {}));
}

void TesteServidorReinicio::chegadaDepoisDoReinicio()
{
    preparaMesa();
    if (QTest::currentTestFailed()) return;
    const QString porta = caminho(QStringLiteral("porta.txt"));
    naProximaTela(NaTela([&](QDialog* tela) {
        Mesa m(tela);
        dialogos->espera(QStringLiteral("CONFIRMA LANÇAMENTO?"), Dialogos::Sim);
        chega(QStringLiteral("ABC1234"));
        QVERIFY(m.esperandoPlaca());
        QTRY_COMPARE(m.stVeiculosSair->text(), QStringLiteral("1"));
        QCOMPARE(Apoio::le(porta), Ticket(QStringLiteral("ABC-1234"), QStringLiteral("GOL"),
                                          LeTexto(QStringLiteral("SELECT MAX(ID_LANCAMENTO) FROM TMP_LANCAMENTOS")).toInt(), {}));
        QVERIFY(QFile::remove(porta));

        // Parado e reiniciado com a mesa esperando a placa, sem nenhuma operação no meio: a
        // placa completa é a primeira operação e falha uma vez com a mensagem; a placa fica
        // no campo, selecionada, sem passar ao tipo.
        servidor->para();
        QVERIFY(servidor->sobe());
        dialogos->esperaContendo(perdida);
        Digita(QStringLiteral("DEF5678"));
        QCOMPARE(dialogos->confere(), QString());
        QVERIFY(EmFoco(m.txtPlaca));
        QVERIFY(!m.txtTipoVeiculo->isEnabled());
        QCOMPARE(m.txtPlaca->text(), QStringLiteral("DEF-5678"));
        QCOMPARE(m.txtPlaca->selectedText(), QStringLiteral("DEF-5678"));
        QVERIFY(!QFile::exists(porta));
        // Digitada de novo por cima, a placa decide e a chegada segue, já reconectada.
        dialogos->espera(QStringLiteral("CONFIRMA LANÇAMENTO?"), Dialogos::Sim);
        QTest::keyClicks(m.txtPlaca, QStringLiteral("def5678"));
        QVERIFY(EmFoco(m.txtTipoVeiculo));
        Tecla(Qt::Key_Return);
        Digita(QStringLiteral("gol"));
        Tecla(Qt::Key_Return);
        QCOMPARE(dialogos->confere(), QString());
        QVERIFY(m.esperandoPlaca());
        QTRY_COMPARE(m.stVeiculosSair->text(), QStringLiteral("2"));
        Tecla(Qt::Key_Escape);
    }));
    AbreLancamentos(nullptr);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(dialogos->confere(), QString());
    QCOMPARE(LeTexto(QStringLiteral("SELECT LIST(TMP_PLACA || ' ' || TMP_SITUACAO, ',') FROM "
                                    "(SELECT TMP_PLACA, TMP_SITUACAO FROM TMP_LANCAMENTOS ORDER BY ID_LANCAMENTO)")),
             QStringLiteral("ABC-1234 A,DEF-5678 A"));
    const QString id = QStringLiteral("SELECT ID_LANCAMENTO FROM TMP_LANCAMENTOS WHERE TMP_PLACA = ?");
    QCOMPARE(Apoio::le(porta),
             Ticket(QStringLiteral("DEF-5678"), QStringLiteral("GOL"), LeTexto(id, {QStringLiteral("DEF-5678")}).toInt(), {}));
}

QObject* novoTesteServidorReinicio() { return new TesteServidorReinicio; }

#include "tst_servidor_reinicio.moc"
