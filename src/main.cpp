#include "DialogosTela.h"
#include "untDm.h"
#include <QMainWindow>

int main(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane 1.0.0.1 - Sistema de Controle de Estacionamento"));
    Dialogos::instala(std::make_unique<DialogosTela>());
    TDm dm;
    if (!dm.DataModuleCreate()) return 1;
    QMainWindow principal;
    principal.setWindowTitle(QApplication::applicationName());
    principal.show();
    return app.exec();
}
