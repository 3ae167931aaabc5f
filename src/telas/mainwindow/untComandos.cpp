#include "mainwindow/untComandos.h"
#include "printing/untFrmAjusteBobina.h"
#include "rates/untFrmCarenciaMinutos.h"
#include "rates/untFrmConvenio.h"
#include "rates/untFrmManutencaoTabelaValores.h"
#include "rates/untFrmTabelaPadrao.h"
#include "desk/untFrmLancamentos.h"
#include "desk/untGrdVeiculos.h"
#include "printing/untFrmConfiguracao.h"
#include "printing/untFrmRelatorios.h"
#include "mainwindow/untPrincipal.h"

void RegistraTelas()
{
    auto pai = [] { return static_cast<QWidget*>(TfrmPrincipal::atual()); };
    TfrmPrincipal::registraTela(QStringLiteral("mnuVeiculos"), [pai] { AbreGrdVeiculos(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuEntradaSaida"), [pai] { AbreLancamentos(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuConvenios"), [pai] { AbreManutencaoConvenio(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuTabelaValores"), [pai] { AbreManutencaoTabelaValores(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuCarencia"), [pai] { AbreCarenciaMinutos(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuTabelaPadrao"), [pai] { AbreConfiguracaoTabelaPadrao(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuAjusteBobina"), [pai] { AbreAjusteBobina(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuDadosEmpresa"), [pai] { AbreDadosEmpresa(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuMensalistasAtraso"), [pai] { RelatorioMensalistasAtraso(pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuValoresHoraCarro"), [pai] { RelatorioValoresHora(QStringLiteral("C"), pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuValoresHoraMoto"), [pai] { RelatorioValoresHora(QStringLiteral("M"), pai()); });
    TfrmPrincipal::registraTela(QStringLiteral("mnuValoresHoraPickup"), [pai] { RelatorioValoresHora(QStringLiteral("P"), pai()); });
}
