#include "mainwindow/untInicio.h"
#include "admin/PapelDeParedeU.h"
#include "mainwindow/untComandos.h"
#include "core/untDm.h"
#include "printing/untFrmAjusteBobina.h"
#include "rates/untFrmCarenciaMinutos.h"
#include "rates/untFrmConvenio.h"
#include "desk/untFrmEditVeiculos.h"
#include "desk/untFrmLancamentos.h"
#include "rates/untFrmManutencaoTabelaValores.h"
#include "rates/untFrmPegaValoresHoras.h"
#include "rates/untFrmTabelaPadrao.h"
#include "desk/untGrdVeiculos.h"
#include "printing/untFrmConfiguracao.h"
#include "printing/untFrmRelatorios.h"
#include "admin/untFrmLogin.h"
#include "admin/untFrmPermissaoUsuario.h"
#include "admin/untFrmSobre.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untPrincipal.h"

const QString TituloAplicacao = QStringLiteral("Quorvane 1.0.0.1 - Sistema de Controle de Estacionamento");

namespace {
template <typename T>
QWidget* cria(QWidget* principal)
{
    auto* tela = new T(principal);
    tela->hide();
    return tela;
}
}

const QList<TelaInicial>& TelasIniciais()
{
    static const QList<TelaInicial> quadro = {
        {QStringLiteral("Consulta de Veículos"), cria<TfrmGrdVeiculos>},
        {QStringLiteral("Manutenção de Veículos"), cria<TfrmEditVeiculos>},
        {QStringLiteral("Consulta de Mensalistas"), nullptr}, // TfrmGrdMensalistas
        {QStringLiteral("Manutenção de Mensalistas"), nullptr}, // TfrmEditMensalista
        {QStringLiteral("Abertura de Caixa"), nullptr}, // TfrmAberturaCaixa
        {QStringLiteral("Fechamento de Caixa"), nullptr}, // TfrmFechamentoCaixa
        {QStringLiteral("Retirada de Caixa"), nullptr}, // TfrmRetiradaCaixa
        {QStringLiteral("Consulta do Caixa"), nullptr}, // TfrmConsultaCaixa
        {QStringLiteral("Lançamentos de Veiculos"), cria<TfrmLancamentos>},
        {QStringLiteral("Consultas de Veículos"), nullptr}, // TfrmConsultaVeiculos: criada pela mesa com o tipo e a escolha
        {QStringLiteral("Consulta de Lançamentos"), nullptr}, // TfrmConsultaLancamentos
        {QStringLiteral("Fechamento de Lançamentos"), nullptr}, // TfrmFechaLancamento
        {QStringLiteral("Exclusão de Lançamentos"), nullptr}, // TfrmExclusaoLancamento
        {QStringLiteral("Creditos do Caixa"), nullptr}, // TfrmCreditoCaixa
        {QStringLiteral("Dados da Empresa"), cria<TFrmEmpresa>},
        {QStringLiteral("Visualiza Relatórios"), cria<TfrmMostraRelatorio>},
        {QStringLiteral("Pagamento Mensalistas"), nullptr}, // TfrmPagamentoMensalista
        {QStringLiteral("consultas Mensalistas"), nullptr}, // TfrmConsultaMensalista
        {QStringLiteral("Informações sobre o Sistema"), cria<TFrmSobre>},
        {QStringLiteral("Login do Sistema"), cria<TfrmLogin>},
        {QStringLiteral("Permissão de Usuários"), cria<TfrmPermissaoUsuario>},
        {QStringLiteral("Papel de Parede"), cria<TFrmPapelDeParede>},
        {QStringLiteral("Veículos dos Mensalistas"), nullptr}, // TfrmEditaVeiculosMensalistas
        {QStringLiteral("Edição de Valores Horas"), cria<TfrmPegaValoresHora>},
        {QStringLiteral("Carência em minutos"), cria<TfrmCarenciaMinutos>},
        {QStringLiteral("Ajuste de Bobina"), cria<TfrmAjusteBobina>},
        {QStringLiteral("Manutenção de Convenios"), cria<TfrmmanutencaoConvenio>},
        {QStringLiteral("Senha Dia"), nullptr}, // TfrmSenhaDia
        {QStringLiteral("Agenda"), nullptr}, // TfrmAgenda
        {QStringLiteral("Tabela de Valores"), cria<TfrmManutencaoTabelaValores>},
        {QStringLiteral("Manutenção de tabelas de valores"), nullptr}, // TfrmTabelaValores: criada com a tabela escolhida
        {QStringLiteral("Configuração da Tabela Padrão"), cria<TfrmConfiguracaoTabelaPadrao>},
        {QStringLiteral("Veículos Procurados"), nullptr}, // TfrmVeiculosProcurados
        {QStringLiteral("Vagas Disponíveis"), nullptr}, // TfrmVagasDisponiveis
        {QStringLiteral("Consulta Veículos Procurados"), nullptr}, // TfrmMostraProcurado
        {QStringLiteral("Configurações do Sistema"), nullptr}, // TFrmPegaCarinbo
    };
    return quadro;
}

TfrmPrincipal* CarregaSistema(TfrmSplash& splash, TDm& dm, int pausa)
{
    splash.Mostra();
    splash.Carregando(QStringLiteral("Banco de dados"));
    if (!dm.DataModuleCreate()) return nullptr;
    splash.Avanca();

    splash.Carregando(QStringLiteral("Tela Principal"));
    RegistraTelas();
    auto* principal = new TfrmPrincipal;
    splash.Avanca();
    for (const TelaInicial& t : TelasIniciais()) {
        if (!t.cria) continue;
        splash.Carregando(t.texto);
        t.cria(principal);
        splash.Avanca();
    }

    splash.Carregando(QStringLiteral("Sistema carregado, iniciando."));
    splash.Conclui();
    splash.Aguarde(pausa);
    return principal;
}
