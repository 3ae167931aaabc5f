#include "mainwindow/untInstancia.h"
#include "core/Dialogos.h"
#include "core/Programa.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Um canal por instalação: duas instalações da mesma conta não se atrapalham.
QString nomeCanal()
{
    const QByteArray resumo = QCryptographicHash::hash(QFile::encodeName(Programa::Diretorio()), QCryptographicHash::Sha1);
    return InstanciaUnica::Pasta() + QStringLiteral("/quorvane-%1.sock").arg(QString::fromLatin1(resumo.toHex().left(12)));
}

// Abre (ou cria) o arquivo da trava. Ler basta para o flock: as outras contas abrem o
// arquivo criado por uma delas, ou pelo instalador, mesmo sem escrita na pasta.
int abreTrava(const QString& arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int novo = ::open(nome.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (novo >= 0) {
            // Sem depender da máscara de quem criou: toda conta precisa abri-lo.
            ::fchmod(novo, 0644);
            return novo;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

} // namespace

InstanciaUnica::InstanciaUnica(QObject* pai) : QObject(pai) {}

InstanciaUnica::~InstanciaUnica()
{
    if (servidor) servidor->close();
    if (trava >= 0) ::close(trava);
}

QString InstanciaUnica::ArquivoTrava() { return Programa::Diretorio() + QStringLiteral("quorvane.lock"); }

QString InstanciaUnica::Pasta()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) {
        pasta = QDir::tempPath() + QStringLiteral("/quorvane-%1").arg(getuid());
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return pasta;
}

bool InstanciaUnica::Primeira()
{
    // Sem o arquivo ao lado da configuração (pasta sem escrita e nada instalado), a trava
    // fica na pasta de execução do usuário: ao menos a mesma conta não abre duas.
    trava = abreTrava(ArquivoTrava());
    if (trava < 0) trava = abreTrava(nomeCanal() + QStringLiteral(".lock"));
    // O sistema solta o flock quando o processo acaba, até numa queda: trava velha não existe.
    int erro = 0;
    while (trava >= 0 && ::flock(trava, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        erro = errno;
        ::close(trava);
        trava = -1;
    }
    if (erro == EWOULDBLOCK) {
        MsgAtencao(QStringLiteral("NÃO E POSSÍVEL EXECUTAR DUAS INSTANCIAS DO MESMO SISTEMA."), Dialogos::Erro);
        QLocalSocket canal;
        canal.connectToServer(nomeCanal());
        if (canal.waitForConnected(2000)) {
            canal.write("frente\n");
            canal.waitForBytesWritten(2000);
            canal.disconnectFromServer();
        }
        return false;
    }
    // Trava impossível (arquivo inacessível, sistema de arquivos sem flock): segue sem a guarda
    // em vez de impedir o uso do programa.
    if (trava < 0) return true;
    QLocalServer::removeServer(nomeCanal());
    servidor = new QLocalServer(this);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            s->disconnectFromServer();
        }
        trazParaFrente();
    });
    servidor->listen(nomeCanal());
    return true;
}

void InstanciaUnica::FixaJanela(QWidget* j)
{
    janela = j;
}

void InstanciaUnica::trazParaFrente()
{
    if (janela) {
        if (janela->isMinimized()) janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
        janela->raise();
        janela->activateWindow();
    }
    // Uma tela modal aberta (o login, por exemplo) fica à frente da principal.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    emit frentePedida();
}
