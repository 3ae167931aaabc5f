#include "core/MotorEmbarcado.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#ifndef QUORVANE_FIREBIRD_RAIZ
#define QUORVANE_FIREBIRD_RAIZ "/usr/lib/x86_64-linux-gnu/firebird/3.0"
#endif

void PreparaFirebirdEmbarcado()
{
    static bool feito = false;
    if (feito) return;
    feito = true;
    if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
    // Raiz própria com ServerMode = SuperClassic: vários processos no mesmo arquivo
    // (o programa, isql-fb, gbak e a ferramenta de criação).
    const QString sistema = QStringLiteral(QUORVANE_FIREBIRD_RAIZ);
    const QString raiz = QDir::tempPath() + QStringLiteral("/quorvane-firebird-%1").arg(getuid());
    QDir().mkpath(raiz);
    QFile conf(raiz + "/firebird.conf");
    // Cache de páginas por conexão (no SuperClassic cada conexão tem o seu): 2048 páginas de 8 KB.
    const QByteArray conteudo = "ServerMode = SuperClassic\nDefaultDbCachePages = 2048\n";
    if (!conf.exists() || (conf.open(QIODevice::ReadOnly) && conf.readAll() != conteudo)) {
        conf.close();
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) conf.write(conteudo);
    }
    conf.close();
    for (const char* nome : {"plugins", "intl", "firebird.msg", "plugins.conf", "lib", "UDF"}) {
        const QString alvo = sistema + '/' + nome;
        const QString link = raiz + '/' + nome;
        if (QFileInfo::exists(alvo) && !QFileInfo(link).exists())
            QFile::link(alvo, link);
    }
    qputenv("FIREBIRD", raiz.toLocal8Bit());
}
