#include "mainwindow/untInstancia.h"
#include "core/Dialogos.h"
#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
#include <unistd.h>

namespace {
QString arquivoTrava() { return InstanciaUnica::Pasta() + QStringLiteral("/quorvane.lock"); }
QString nomeCanal() { return InstanciaUnica::Pasta() + QStringLiteral("/quorvane.sock"); }
}

InstanciaUnica::InstanciaUnica(QObject* pai) : QObject(pai) {}

InstanciaUnica::~InstanciaUnica()
{
    if (servidor) servidor->close();
}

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
    trava = std::make_unique<QLockFile>(arquivoTrava());
    // Sem prazo de validade: a trava só vence quando o processo que a criou não existe mais.
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0) && trava->error() == QLockFile::LockFailedError) {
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
    // Pasta sem escrita: segue sem a guarda em vez de impedir o uso do programa.
    if (!trava->isLocked()) return true;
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
