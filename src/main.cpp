#include "base/DialogosTela.h"
#include "core/MotorEmbarcado.h"
#include "core/Programa.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untInicio.h"
#include "mainwindow/untInstancia.h"
#include "mainwindow/untPrincipal.h"
#include <memory>

namespace {
// O que fica aberto no banco é desfeito (nada pela metade), a conexão é fechada e o motor,
// encerrado.
void fimOrdenado()
{
    if (Dm) {
        try {
            Dm->ibTransaction().desfaz();
        } catch (...) {
        }
        try {
            Dm->ibDataBase.desconecta();
        } catch (...) {
        }
    }
    EncerraMotorEmbarcado();
}
}

int main(int argc, char** argv)
{
    // Antes de qualquer thread: os sinais de fim ficam com o laço de eventos.
    Programa::BloqueiaSinaisFim();
    Programa::FixaFimOrdenado(fimOrdenado);
    Programa::RegistraFimEmExit();
    Aplicacao app(argc, argv);
    Dialogos::instala(std::make_unique<DialogosTela>());
    Programa::AtendeSinaisFim();
    InstanciaUnica instancia;
    if (!instancia.Primeira()) return 0;
    QApplication::setApplicationName(TituloAplicacao);

    std::unique_ptr<TDm> dm;
    std::unique_ptr<TfrmPrincipal> principal;
    try {
        dm = std::make_unique<TDm>();
        TfrmSplash splash;
        principal.reset(CarregaSistema(splash, *dm));
    } catch (const std::exception& e) {
        // Erro do banco no início (um banco vazio ou antigo): a mensagem sem o splash, e o fim.
        MostraErroGeral(e);
        return 1;
    }
    if (!principal) return 1;
    // O motor já carregou suas bibliotecas: o fim ordenado passa a rodar antes dos destrutores delas.
    Programa::RegistraFimEmExit();
    instancia.FixaJanela(principal.get());
    principal->show();
    return app.exec();
}
