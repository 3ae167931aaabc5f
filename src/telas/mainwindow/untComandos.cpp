#include "mainwindow/untComandos.h"
#include "admin/Telas.h"
#include "caixa/Telas.h"
#include "desk/Telas.h"
#include "mainwindow/untPrincipal.h"
#include "printing/Telas.h"
#include "rates/Telas.h"
#include "subscribers/Telas.h"
#include "reports/Telas.h"
#include "utilities/Telas.h"
#include <algorithm>

namespace {
// Uma lista explícita, e não objetos de registro estáticos: numa biblioteca estática o
// ligador descarta os objetos que nada referencia, e a tela sumiria sem aviso. Uma pasta
// nova entra aqui com uma linha; uma tela nova entra só na tabela da sua pasta.
using Pasta = TabelaTelas (*)();
const Pasta pastas[] = {TelasMesa, TelasTarifas, TelasImpressao, TelasAdmin, TelasMensalistas, TelasRelatoriosPagina,
                         TelasUtilitarios, TelasCaixa};
}

QStringList RegistraTelas()
{
    QStringList recusados;
    for (Pasta pasta : pastas) {
        for (const ComandoTela& c : pasta().comandos) {
            const QString nome = QString::fromLatin1(c.comando);
            auto abre = c.abre;
            if (!TfrmPrincipal::registraTela(nome, [abre] { abre(TfrmPrincipal::atual()); })) recusados << nome;
        }
    }
    return recusados;
}

void DesligaTelas()
{
    for (Pasta pasta : pastas)
        for (const ComandoTela& c : pasta().comandos) TfrmPrincipal::registraTela(QString::fromLatin1(c.comando), {});
}

QList<TelaInicial> TelasIniciais()
{
    QList<TelaInicial> quadro;
    for (Pasta pasta : pastas) quadro += pasta().iniciais;
    std::stable_sort(quadro.begin(), quadro.end(), [](const TelaInicial& a, const TelaInicial& b) { return a.ordem < b.ordem; });
    return quadro;
}
