// Segunda instância de verdade para os testes: a mesma guarda do programa, com as
// mensagens escritas na saída em vez de caixas na tela.
// Uso: auxiliar_instancia PASTA_DO_PROGRAMA [--usuario UID:GID] [--segura]
// --usuario: roda como outra conta (quem chama é o administrador);
// --segura: sendo a primeira, fica rodando até ser morta.
#include "core/Dialogos.h"
#include "core/Programa.h"
#include "mainwindow/untInstancia.h"
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <unistd.h>

namespace {
class DialogosSaida : public Dialogos {
public:
    Botao mostra(const Mensagem& m) override
    {
        std::printf("%s|%d|%s\n", qUtf8Printable(m.titulo), int(m.icone), qUtf8Printable(m.texto));
        std::fflush(stdout);
        return m.padrao;
    }
};
}

int main(int argc, char** argv)
{
    bool segura = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--segura") == 0) segura = true;
        if (std::strcmp(argv[i], "--usuario") == 0 && i + 1 < argc) {
            unsigned uid = 0, gid = 0;
            if (std::sscanf(argv[++i], "%u:%u", &uid, &gid) != 2) return 2;
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) return 2;
        }
    }
    QApplication app(argc, argv);
    if (argc > 1) Programa::FixaDiretorio(QString::fromLocal8Bit(argv[1]));
    Dialogos::instala(std::make_unique<DialogosSaida>());
    InstanciaUnica instancia;
    if (!instancia.Primeira()) return 0;
    std::printf("PRIMEIRA\n");
    std::fflush(stdout);
    return segura ? app.exec() : 0;
}
