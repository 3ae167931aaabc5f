// Totais do caixa: os mesmos antes e depois da atualização diária, e o total gravado no fechamento.
#include "Cenario.h"
#include "database/CriaBanco.h"
#include "Suporte.h"
#include "core/untDados.h"
#include "core/untDm.h"

using namespace Cenario;

namespace {

const char* const saidasMoeda[] = {"TOTAL_AVULSO", "TOTAL_CONVENIO", "TOTAL_DESCONTO", "TOTAL_CREDITO",
                                   "TOTAL_RETIRADA", "TOTAL_PAGMENSALISTA", "CRED_MENSALISTA", "DESC_MENSALISTA"};
const char* const saidasInteiras[] = {"TOTAL_CARRO", "TOTAL_MOTO", "TOTAL_PICKUP", "TOTALV_MENSALISTAS",
                                      "TOTALV_CONVENIOS"};

// As 13 saídas por nome, dinheiro lido como Moeda.
QStringList totais(int caixa)
{
    ProcedimentoArmazenado& sp = IniciaProcedimento("PROC_CONSULTACAIXA");
    sp.param("CAIXA", caixa);
    ExecutaProcedimentoLeitura();
    QStringList r;
    for (const char* nome : saidasMoeda) r << QStringLiteral("%1=%2").arg(nome, sp.moeda(nome).textoSql());
    for (const char* nome : saidasInteiras) r << QStringLiteral("%1=%2").arg(nome).arg(sp.inteiro(nome));
    return r;
}

// O caixa 1 do cenário (ver Cenario.h).
const QStringList totaisCaixa1 = {
    "TOTAL_AVULSO=25.6500",        // 8,40 da saída sem convênio + 10,25 e 7,00 pagos na entrada (a excluída
                                   // continua contando: o dinheiro ficou na gaveta)
    "TOTAL_CONVENIO=5.5500",       // com os centavos
    "TOTAL_DESCONTO=2.0000",       // 0,40 + 1,60
    "TOTAL_CREDITO=75.2500",
    "TOTAL_RETIRADA=30.1000",
    "TOTAL_PAGMENSALISTA=300.0000",
    "CRED_MENSALISTA=5.3500",
    "DESC_MENSALISTA=10.0000",
    "TOTAL_CARRO=4",               // 1, 2, 5 e 6
    "TOTAL_MOTO=1",
    "TOTAL_PICKUP=1",              // 7; a 4 foi excluída
    "TOTALV_MENSALISTAS=2",        // a entrada 5 e o valor lançado na conta de MARIA
    "TOTALV_CONVENIOS=1",
};

// A seção de pagamentos do relatório do caixa, como ela lê as tabelas.
Moeda secaoPagamentos(int caixa)
{
    auto q = NovaQuery();
    q->abre("SELECT SUM(P.PAG_VALOR + P.PAG_ACRESCIMO - P.PAG_DESCONTO) TOTAL FROM MENSALISTAS M, PAG_MENSALISTA P "
            "WHERE P.ID_MENSALISTA = M.ID_MENSALISTA AND P.ID_CAIXA = ?",
            {caixa});
    return q->moeda("TOTAL");
}

} // namespace

class TesteCaixa : public TesteBase {
    Q_OBJECT
private slots:
    void totaisAntesEDepoisDaAtualizacao();
    void fechamentoEProximoCaixa();
};

void TesteCaixa::totaisAntesEDepoisDaAtualizacao()
{
    conectaDm(CriaEstrutura);
    QVERIFY(cadastros());
    QVERIFY(movimento());
    QCOMPARE(totais(1), totaisCaixa1);
    ProcedimentoArmazenado& sp = Saidas();
    QCOMPARE(sp.moeda("TOTAL_CONVENIO"), Moeda::deCentavos(555));
    QCOMPARE(sp.moeda("TOTAL_PAGMENSALISTA") + sp.moeda("CRED_MENSALISTA") - sp.moeda("DESC_MENSALISTA"),
             secaoPagamentos(1));
    QCOMPARE(secaoPagamentos(1), Moeda::deCentavos(29535));

    QVERIFY(Chama("PROC_TRANSFLANCAMENTOS"));
    QCOMPARE(ContaRegistros("HIST_LANCAMENTOS", {}), 5);
    QCOMPARE(totais(1), totaisCaixa1);
}

void TesteCaixa::fechamentoEProximoCaixa()
{
    conectaDm(CriaEstrutura);
    QVERIFY(cadastros());
    QVERIFY(movimento());
    QVERIFY(segundoCaixa());
    // Total do estacionamento: avulso + convênio - descontos.
    QCOMPARE(Le("SELECT CAI_SITUACAO || ' ' || CAI_TOTAL FROM CAIXA WHERE ID_CAIXA = 1"), QString("F 29.2000"));

    // Entradas do caixa 1 que saem no caixa 2: o valor conta no 2, os veículos ficam no 1.
    QVERIFY(Chama("PROC_FECHALANCAMENTOS", {{"ID_LANCAMENTO", 7}, {"TMP_HORAS", "09:10"}, {"ID_CAIXA", 2},
                                            {"TMP_VALOR", Moeda::deCentavos(1500)}, {"TMP_DESCONTO", Moeda()},
                                            {"TMP_TIPOVEICULO", ""}, {"TMP_TIPOLANCAMENTO", "A"},
                                            {"ID_TABELA", TabNormal}, {"ID_CONVENIO", 0}}));
    QVERIFY(Chama("PROC_FECHALANCAMENTOPERIODO", {{"ID_LANCAMENTO", 6}, {"TMP_HORAS", "09:00"}, {"ID_CAIXA", 2}}));
    QVERIFY(Chama("PROC_TRANSFLANCAMENTOS"));
    QCOMPARE(totais(2), QStringList({"TOTAL_AVULSO=15.0000", "TOTAL_CONVENIO=0.0000", "TOTAL_DESCONTO=0.0000",
                                     "TOTAL_CREDITO=0.0000", "TOTAL_RETIRADA=0.0000", "TOTAL_PAGMENSALISTA=0.0000",
                                     "CRED_MENSALISTA=0.0000", "DESC_MENSALISTA=0.0000", "TOTAL_CARRO=0",
                                     "TOTAL_MOTO=0", "TOTAL_PICKUP=0", "TOTALV_MENSALISTAS=0", "TOTALV_CONVENIOS=0"}));
    QCOMPARE(totais(1), totaisCaixa1);
    QVERIFY(Chama("PROC_FECHACAIXA", {{"ID_CAIXA", 2}}));
    QCOMPARE(Le("SELECT CAI_SITUACAO || ' ' || CAI_TOTAL FROM CAIXA WHERE ID_CAIXA = 2"), QString("F 15.0000"));
}

QObject* novoTesteCaixa() { return new TesteCaixa; }
#include "tst_caixa.moc"
