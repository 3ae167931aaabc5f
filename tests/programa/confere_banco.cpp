// Segundo processo dos testes do programa real, pelo mesmo motor embarcado e a mesma pasta
// raiz do programa:
//   confere_banco abre ARQUIVO   conecta e lê; código 0 quando o banco abriu e respondeu.
//   confere_banco vazio ARQUIVO  cria um banco sem tabelas (um banco que não é do sistema).
#include "core/BancoFirebird.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2 || (args.at(0) != QLatin1String("abre") && args.at(0) != QLatin1String("vazio"))) {
        std::fprintf(stderr, "uso: confere_banco abre|vazio ARQUIVO\n");
        return 2;
    }
    try {
        Conexao c;
        if (args.at(0) == QLatin1String("vazio")) {
            c.criaBanco(args.at(1), QStringLiteral("SYSDBA"), {});
        } else {
            c.conecta(args.at(1), QStringLiteral("SYSDBA"), {});
            Consulta q(c);
            q.abre(QStringLiteral("SELECT COUNT(*) TOTAL FROM RDB$DATABASE"));
            if (q.inteiro(QStringLiteral("TOTAL")) != 1) return 1;
        }
        c.desconecta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
