#include "core/Programa.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
int contador = 0;
std::function<void(int)> rotinaFim = [](int codigo) {
    // Na fila: a ação em curso termina antes; QCoreApplication::exit encerra todos os laços.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); });
};
QString pasta;
QString comando = QStringLiteral("lp");
std::function<void()> fimOrdenado;

sigset_t sinaisFim()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}

void aoSair(int codigo, void*) { Programa::Termina(codigo); }
}

void Programa::Encerra(int codigo)
{
    ++contador;
    rotinaFim(codigo);
}

std::function<void(int)> Programa::TrocaEncerramento(std::function<void(int)> rotina)
{
    auto antiga = std::move(rotinaFim);
    rotinaFim = std::move(rotina);
    return antiga;
}

int Programa::Encerramentos() { return contador; }
void Programa::ZeraEncerramentos() { contador = 0; }

QString Programa::Diretorio()
{
    QString d = pasta.isEmpty() && QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : pasta;
    if (!d.endsWith('/')) d += '/';
    return d;
}

void Programa::FixaDiretorio(const QString& p) { pasta = p; }

QString Programa::ComandoImpressao() { return comando; }
void Programa::FixaComandoImpressao(const QString& c) { comando = c; }

void Programa::EntregaImpressora(const QString& arquivo)
{
    // Sem comando ou sem impressora, nada acontece: startDetached só devolve false.
    // O processo novo nasce sem o bloqueio dos sinais de fim (o QProcess limpa a máscara).
    if (!comando.isEmpty())
        QProcess::startDetached(comando, {arquivo});
}

void Programa::BloqueiaSinaisFim()
{
    const sigset_t s = sinaisFim();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    // Escrita num canal fechado (a tela X que caiu, a impressora num pipe) devolve erro em vez de
    // matar o programa: a tela perdida segue o fim ordenado e a impressão falha com mensagem.
    signal(SIGPIPE, SIG_IGN);
}

void Programa::AtendeSinaisFim()
{
    static bool atendendo = false;
    if (atendendo || !QCoreApplication::instance()) return;
    const sigset_t s = sinaisFim();
    const int fd = signalfd(-1, &s, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    atendendo = true;
    auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [fd] {
        signalfd_siginfo info;
        if (read(fd, &info, sizeof info) != ssize_t(sizeof info)) return;
        // Direto daqui, com a tela que estiver aberta: entre dois eventos nenhum comando
        // está no meio de uma chamada ao banco, e o que estiver aberto é desfeito.
        Termina(0);
    });
}

void Programa::FixaFimOrdenado(std::function<void()> rotina) { fimOrdenado = std::move(rotina); }

void Programa::RegistraFimEmExit() { on_exit(aoSair, nullptr); }

void Programa::Termina(int codigo)
{
    static std::atomic<bool> emCurso{false};
    if (!emCurso.exchange(true)) {
        // Guarda final: um fim que não acaba em 3 s termina pelo alarme.
        alarm(3);
        if (fimOrdenado) {
            try {
                fimOrdenado();
            } catch (...) {
            }
        }
    }
    std::fflush(nullptr);
    _exit(codigo);
}
