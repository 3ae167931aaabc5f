// Segunda instância de verdade para os testes: a mesma guarda do programa, com as
// mensagens escritas na saída em vez de caixas na tela.
#include "core/Dialogos.h"
#include "mainwindow/untInstancia.h"
#include <QApplication>
#include <cstdio>

namespace {
class DialogosSaida : public Dialogos {
public:
    Botao mostra(const Mensagem& m) override
    {
        std::printf("%s|%d|%s\n", qUtf8Printable(m.titulo), int(m.icone), qUtf8Printable(m.texto));
        return m.padrao;
    }
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Dialogos::instala(std::make_unique<DialogosSaida>());
    InstanciaUnica instancia;
    if (!instancia.Primeira()) return 0;
    std::printf("PRIMEIRA\n");
    return 0;
}
