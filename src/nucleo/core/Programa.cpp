#include "core/Programa.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

namespace {
int contador = 0;
std::function<void(int)> rotinaFim = [](int codigo) {
    // Na fila: a ação em curso termina antes; QCoreApplication::exit encerra todos os laços.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); });
};
QString pasta;
QString comando = QStringLiteral("lp");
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
    if (!comando.isEmpty())
        QProcess::startDetached(comando, {arquivo});
}
