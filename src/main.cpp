#include "base/DialogosTela.h"
#include "core/untDm.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untInicio.h"
#include "mainwindow/untInstancia.h"
#include "mainwindow/untPrincipal.h"
#include <memory>

int main(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    Dialogos::instala(std::make_unique<DialogosTela>());
    InstanciaUnica instancia;
    if (!instancia.Primeira()) return 0;
    QApplication::setApplicationName(TituloAplicacao);

    TDm dm;
    std::unique_ptr<TfrmPrincipal> principal;
    {
        TfrmSplash splash;
        principal.reset(CarregaSistema(splash, dm));
    }
    if (!principal) return 1;
    instancia.FixaJanela(principal.get());
    principal->show();
    return app.exec();
}
