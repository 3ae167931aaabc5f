// Grava uma chave do arquivo de configuração como outro usuário, para os testes de dono,
// grupo e modo. Uso: auxiliar_configuracao UID GID ARQUIVO CHAVE VALOR.
// Sai com 0 quando gravou, 1 quando a gravação falhou e 2 quando não pôde trocar de usuário.
#include "core/untConfiguracao.h"
#include <QCoreApplication>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6) return 2;
    const auto uid = uid_t(a.at(1).toUInt());
    const auto gid = gid_t(a.at(2).toUInt());
    if (geteuid() != uid) {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) return 2;
    }
    return GravaChaveIni(a.at(3), QStringLiteral("Configuracoes"), a.at(4), a.at(5)) ? 0 : 1;
}
