// Estação de portão sem telas, para os testes de confiabilidade: faz entradas, saídas, pagamentos
// de mensalista, créditos, a atualização diária e a troca de caixa pelos procedimentos do sistema,
// como as telas fazem, num processo próprio (nas quedas, também a transferência do valor da entrada
// para a conta do mensalista, pela mesma função da mesa). Modos:
//   raiz                              pasta raiz do motor embarcado (para o gfix usar a mesma)
//   cria BANCO                        banco novo (escrita forçada) com os cadastros e o caixa 1 aberto
//   queda BANCO DIARIO SEMENTE [OPERACOES]  opera sem parar; cada operação vai ao diário antes (I) e
//                                     depois da confirmação (K), com fsync; é morta com SIGKILL pelo
//                                     roteiro (com OPERACOES, para sozinha depois de tantas)
//   confere-queda BANCO DIARIO        o banco tem tudo o que o diário diz confirmado, nada pela metade
//   dia BANCO N OPERACOES SEMENTE SAIDA   uma de várias estações no mesmo banco, ao mesmo tempo
//   confere-dia BANCO SAIDA...        junta o que as estações viram, confere o banco e mostra os números
#include "core/BancoFirebird.h"
#include "core/MotorEmbarcado.h"
#include "core/untDados.h"
#include "core/untDm.h"
#include "database/CriaBanco.h"
#include "desk/MensalistaMesa.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// Drives the system's stored procedures from a headless gate station and then checks what reached
// the database, in a crash mode and a concurrent mode chosen by main. Estacao wraps one
// connection: chama runs a procedure in its own committed transaction and turns any failure into a
// Resultado, while linhas and numero read through short transactions. In crash mode, queda writes
// each operation to a Diario before the call and again after the commit; confereQueda later
// rereads that journal, loads the tables once into a Retrato and compares the two. In concurrent
// mode, each mainDia process logs one timed line per call, and confereDia merges those logs and
// checks them against the database.
QTextStream saida(stdout);
// Incremented by every falha call. confereQueda and confereDia return 1 when it is nonzero at the
// end, so checking continues after the first mismatch and every mismatch gets reported.
int falhas = 0;

void falha(const QString& texto)
{
    ++falhas;
    saida << "FALHA: " << texto << Qt::endl;
}

// Takes the integer that Moeda::deCentavos expects. The journal and every check compare bruto() of
// such values, so all comparisons are between integers.
Moeda reais(qint64 centavos) { return Moeda::deCentavos(centavos); }

QString usuario() { return qEnvironmentVariable("QUORVANE_FB_USUARIO", QStringLiteral("SYSDBA")); }
QString senha() { return qEnvironmentVariable("QUORVANE_FB_SENHA"); }
// A database name without a colon is opened through the embedded engine. Any name containing a
// colon skips PreparaFirebirdEmbarcado and connects normally.
bool embarcado(const QString& banco) { return !banco.contains(QChar(':')); }

using Params = QList<QPair<QString, Valor>>;

// Resultado de uma chamada: vazio = confirmada; recusa = frase do procedimento; erro = qualquer outro.
struct Resultado {
    // Set only when the whole write ran without an exception. When it is false, either recusa or
    // erro carries the text, depending on which catch branch ran.
    bool ok = false;
    QString recusa;
    QString erro;
    // A concurrency refusal is recognised only by this phrase inside the translated refusal text.
    // tenta retries this case and no other.
    bool conflito() const { return recusa.contains(QLatin1String("EM USO EM OUTRA ESTACAO")); }
};

class Estacao {
public:
    // The embedded setup has to run before conecta. The connection stays open for the life of the
    // object and is closed in the destructor.
    explicit Estacao(const QString& banco)
    {
        if (embarcado(banco)) PreparaFirebirdEmbarcado();
        con.conecta(banco, usuario(), senha());
    }
    ~Estacao() { con.desconecta(); }

    // Resets the shared sp and commits any transaction still active, so the procedure always runs
    // alone in a fresh transaction that is committed at once. Output parameters stay in sp, so
    // callers read them through saidas() before the next chama.
    Resultado chama(const QString& proc, const Params& params)
    {
        sp.fecha();
        sp.nome(proc);
        Transacao& t = con.transacao();
        return protege(t, [&] {
            if (t.ativa()) t.confirma();
            t.inicia();
            // Parameters are bound only after inicia and before executa, inside the protected
            // block, so a binding error is also rolled back and classified.
            for (const auto& p : params) sp.param(p.first, p.second);
            sp.executa();
            t.confirma();
        });
    }
    // Uma gravação que confirma sozinha; na falha, desfeita e separada em recusa e erro.
    static Resultado protege(Transacao& t, const std::function<void()>& grava)
    {
        Resultado r;
        try {
            grava();
            r.ok = true;
        } catch (const ErroBanco& e) {
            // Errors from the rollback itself are swallowed, so the Resultado reports the original
            // failure rather than the rollback's.
            try { t.desfaz(); } catch (...) {}
            // A non-empty mensagemExcecao marks an exception raised by the procedure itself, which
            // counts as a refusal and takes TraduzErro's text. Any other database error counts as
            // erro.
            if (!e.mensagemExcecao().isEmpty()) r.recusa = TraduzErro(e).texto;
            else r.erro = e.mensagem();
        } catch (const std::exception& e) {
            try { t.desfaz(); } catch (...) {}
            // Exceptions that do not come from the database, including ones thrown inside grava,
            // become erro after the rollback.
            r.erro = QString::fromLocal8Bit(e.what());
        }
        return r;
    }
    // Gives access to the output parameters of the last chama, such as CODIGO, CAI_RET or the
    // totals of PROC_CONSULTACAIXA.
    ProcedimentoArmazenado& saidas() { return sp; }

    // Linhas do SELECT numa transação de leitura própria.
    std::vector<std::vector<Valor>> linhas(const QString& sql, const Parametros& params = {})
    {
        // Commits a leftover transaction first, so the SELECT does not run inside earlier work.
        Transacao& t = con.transacao();
        if (t.ativa()) t.confirma();
        Consulta q(con);
        q.abre(sql, params);
        std::vector<std::vector<Valor>> r;
        // Copies every row and column into plain values before the commit, so the result does not
        // depend on the query object after it is gone.
        for (int l = 0; l < q.registros(); ++l) {
            r.emplace_back();
            for (int c = 0; c < q.colunas().size(); ++c) r.back().push_back(q.campo(l, c));
        }
        t.confirma();
        return r;
    }
    qint64 numero(const QString& sql, const Parametros& params = {})
    {
        const auto r = linhas(sql, params);
        // No rows gives 0, which caixaAberto uses to mean that no caixa is open. With several
        // rows, only the first column of the first row counts.
        return r.empty() ? 0 : r[0][0].comoInteiro();
    }
    int caixaAberto() { return int(numero(QStringLiteral("SELECT ID_CAIXA FROM CAIXA WHERE CAI_SITUACAO = 'A'"))); }

    Conexao con;
    // One procedure object reused by every chama. Its state always belongs to the last call.
    ProcedimentoArmazenado sp{con};
};

// These constants are used as the ids of what cria registers, in creation order: Gol for the
// single vehicle, and TabNormal and TabEntrada for the two price tables. Mensalistas is both the
// number created and the upper bound of the random picks.
constexpr int Gol = 1, TabNormal = 1, TabEntrada = 2, Mensalistas = 3;

// Creates the database with CriaBancoCompleto and then registers, through the same procedures the
// screens use, one vehicle, two price tables with one all-day price each, the opening of a caixa
// under the returned admin id, and the mensalistas. Returns 1 at the first call that fails.
int cria(const QString& banco)
{
    if (embarcado(banco)) PreparaFirebirdEmbarcado();
    const int admin = CriaBancoCompleto(banco, usuario(), senha(), QStringLiteral("ADMIN"), QStringLiteral("senha-admin"), true);
    Estacao e(banco);
    QList<QPair<QString, Params>> chamadas = {
        {"PROC_VEICULOS", {{"ID_VEICULO", 0}, {"VEI_NOME", "GOL"}, {"VEI_TIPO", "C"}}},
        {"PROC_TABELA_COBRANCA", {{"ID_TABELA", 0}, {"TAB_DESCRICAO", "NORMAL"}, {"TAB_COBRANCA", "S"}}},
        {"PROC_TABELA_COBRANCA", {{"ID_TABELA", 0}, {"TAB_DESCRICAO", "ENTRADA"}, {"TAB_COBRANCA", "E"}}},
        {"PROC_VALORES_HORAS", {{"ID_HORA", 0}, {"VEI_TIPO", "C"}, {"ID_TABELA", TabNormal}, {"HOR_INICIO", "00:00"},
                                {"HOR_FIM", "23:59"}, {"HOR_VALOR", reais(800)}}},
        {"PROC_VALORES_HORAS", {{"ID_HORA", 0}, {"VEI_TIPO", "C"}, {"ID_TABELA", TabEntrada}, {"HOR_INICIO", "00:00"},
                                {"HOR_FIM", "23:59"}, {"HOR_VALOR", reais(1000)}}},
        {"PROC_CAIXA", {{"COD_USER", admin}, {"ID_CAIXA", 0}, {"CAI_DATA", QDate::currentDate()}, {"CAI_INICIO", reais(10000)}}},
    };
    // Mensalistas get explicit ids m = 1..Mensalistas, so queda and mainDia can pick one with 1 +
    // bounded(Mensalistas).
    for (int m = 1; m <= Mensalistas; ++m)
        chamadas.append({"PROC_MENSALISTAS",
                         {{"ID_MENSALISTA", m}, {"MEN_NOME", QStringLiteral("MENSALISTA %1").arg(m)}, {"MEN_ENDERECO", ""},
                          {"MEN_TELEFONE", ""}, {"MEN_VALOR", reais(15000)}, {"MEN_DIAVENCTO", 10},
                          {"MEN_PRIMEIROPAGTO", QDate(2024, 1, 10)}, {"MEN_SITUACAO", 0}, {"MEN_VAGAS", 1},
                          {"MEN_TIPO", 0}, {"NOVO", 0}}});
    // The calls run in list order because later ones refer to earlier ids, such as the price rows
    // naming TabNormal and TabEntrada.
    for (const auto& c : chamadas) {
        const Resultado r = e.chama(c.first, c.second);
        if (!r.ok) {
            // Only one of recusa and erro is filled, so printing both shows whichever exists.
            saida << "Cadastro recusado em " << c.first << ": " << r.recusa << r.erro << Qt::endl;
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- quedas

// Diário com fsync a cada linha: uma linha inteira numa só escrita.
class Diario {
public:
    // Append mode puts each write at the current end of the file, also across restarts. Mode 0600
    // applies only when the file is created. A failed open leaves fd negative, and every escreve
    // then returns false.
    explicit Diario(const QString& caminho) : fd(::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_APPEND | O_CREAT, 0600)) {}
    ~Diario() { if (fd >= 0) ::close(fd); }
    bool escreve(const QString& linha)
    {
        const QByteArray b = (linha + QChar('\n')).toUtf8();
        // Succeeds only if the whole line went out in a single write and fsync returned 0. queda
        // stops with 2 on false, so it never goes on past a journal line that was not synced.
        return fd >= 0 && ::write(fd, b.constData(), size_t(b.size())) == b.size() && ::fsync(fd) == 0;
    }

private:
    int fd;
};

struct Operacao {
    qint64 seq = 0;
    // For example, "I 7 S 12 1 850 40" gives campos S, 12, 1, 850, 40.
    QStringList campos; // tipo e argumentos da linha I
    QString retorno;    // o que a linha K trouxe
    bool confirmada = false;
};

QList<Operacao> leDiario(const QString& caminho)
{
    QList<Operacao> ops;
    QMap<qint64, int> indice;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return ops;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (const QByteArray& l : linhas) {
        const QStringList c = QString::fromUtf8(l).split(QChar(' '), Qt::SkipEmptyParts);
        if (c.size() < 2) continue;
        bool ok = false;
        const qint64 seq = c[1].toLongLong(&ok);
        if (!ok) continue;
        if (c[0] == QLatin1String("I") && c.size() >= 3) {
            indice[seq] = int(ops.size());
            ops.append({seq, c.mid(2), {}, false});
        } else if (c[0] == QLatin1String("K") && indice.contains(seq)) {
            ops[indice[seq]].confirmada = true;
            // value(2) gives an empty string when the K line has no return value, as for S, C, P,
            // F and T.
            ops[indice[seq]].retorno = c.value(2);
        }
    }
    return ops;
}

// Sem limite, opera até ser morta; com limite, para sozinha depois de tantas operações confirmadas.
int queda(const QString& banco, const QString& diario, quint32 semente, qint64 limite)
{
    QList<Operacao> anteriores = leDiario(diario);
    qint64 seq = anteriores.isEmpty() ? 1 : anteriores.last().seq + 1;
    QRandomGenerator rnd(semente);
    Estacao e(banco);
    // A transferência para a conta do mensalista é a da mesa, pelo módulo de dados do programa.
    TDm dm;
    // A second connection, owned by TDm, with the same credentials. Transfers run in dm's
    // transaction, never in e's.
    dm.ibDataBase.conecta(banco, usuario(), senha());
    Diario d(diario);
    for (;;) {
        // Read again on every iteration because an F operation closes the caixa. With none open,
        // the next operation is forced to be an opening (A).
        int caixa = e.caixaAberto();
        // Over 0..99: 0–29 entry, 30–57 exit, 58–71 credit, 72–81 monthly payment, 82–91
        // mensalista transfer, 92–95 daily update, 96–99 closing.
        const int sorteio = int(rnd.bounded(100));
        QString linha;
        QString proc;
        Params params;
        std::optional<Transferencia> transferencia;
        if (caixa == 0) {
            linha = QStringLiteral("A");
            proc = QStringLiteral("PROC_CAIXA");
            params = {{"COD_USER", 1}, {"ID_CAIXA", 0}, {"CAI_DATA", QDate::currentDate()}, {"CAI_INICIO", reais(5000)}};
        } else if (sorteio < 30) {
            // The plate comes from seq, zero-padded to seven digits: seq 42 gives Q0000042. Each
            // entry therefore has its own plate, and the checker finds it by plate.
            const QString placa = QStringLiteral("Q%1").arg(seq, 7, 10, QChar('0'));
            // One entry in three is prepaid with 1000 on TabEntrada. The others open with no table
            // and a zero value, and only those match the query that S uses below.
            const bool paga = rnd.bounded(3) == 0;
            const Moeda valor = paga ? reais(1000) : Moeda();
            linha = QStringLiteral("E %1 %2 %3").arg(placa).arg(caixa).arg(valor.bruto());
            proc = QStringLiteral("PROC_ABRELANCAMENTOS");
            params = {{"TMP_PLACA", placa}, {"TMP_HORAE", "08:00"}, {"ID_VEICULO", Gol}, {"TMP_DATAE", QDate::currentDate()},
                      {"TMP_TIPOLANCAMENTO", paga ? "P" : ""}, {"TMP_TIPOVEICULO", "C"},
                      {"ID_TABELA", paga ? TabEntrada : 0}, {"TMP_VALORPAGO", valor}};
        } else if (sorteio < 58) {
            // Takes the lowest-numbered entry that is open and unpaid.
            const qint64 codigo = e.numero(QStringLiteral("SELECT FIRST 1 ID_LANCAMENTO FROM TMP_LANCAMENTOS "
                                                          "WHERE TMP_SITUACAO = 'A' AND TMP_TIPOLANCAMENTO = '' ORDER BY 1"));
            // With nothing to close, nothing is journaled, and neither seq nor the limit moves.
            if (codigo == 0) continue;
            // Exit value 500..990 in steps of 10, discount 0..190 in steps of 10.
            const Moeda valor = reais(500 + 10 * qint64(rnd.bounded(50)));
            const Moeda desconto = reais(10 * qint64(rnd.bounded(20)));
            linha = QStringLiteral("S %1 %2 %3 %4").arg(codigo).arg(caixa).arg(valor.bruto()).arg(desconto.bruto());
            proc = QStringLiteral("PROC_FECHALANCAMENTOS");
            params = {{"ID_LANCAMENTO", int(codigo)}, {"TMP_HORAS", "10:00"}, {"ID_CAIXA", caixa}, {"TMP_VALOR", valor},
                      {"TMP_DESCONTO", desconto}, {"TMP_TIPOVEICULO", "C"}, {"TMP_TIPOLANCAMENTO", "A"},
                      {"ID_TABELA", TabNormal}, {"ID_CONVENIO", 0}};
        } else if (sorteio < 72) {
            // Credit between 100 and 5099.
            const Moeda valor = reais(100 + qint64(rnd.bounded(5000)));
            linha = QStringLiteral("C %1 %2").arg(caixa).arg(valor.bruto());
            proc = QStringLiteral("PROC_CREDITOCAIXA");
            // The description CRED-seq is the key that confereQueda uses to find this credit.
            params = {{"ID_CAIXA", caixa}, {"CRE_DESCRICAO", QStringLiteral("CRED-%1").arg(seq)}, {"CRE_VALOR", valor}};
        } else if (sorteio < 82) {
            const int m = 1 + int(rnd.bounded(Mensalistas));
            // The new due date is one month after the current MEN_PRIMEIROPAGTO. It goes into the
            // journal so the checker can find the payment by mensalista and date.
            const auto l = e.linhas(QStringLiteral("SELECT MEN_PRIMEIROPAGTO FROM MENSALISTAS WHERE ID_MENSALISTA = ?"), {m});
            const QDate nova = l.at(0).at(0).comoData().addMonths(1);
            linha = QStringLiteral("P %1 %2 %3 %4").arg(m).arg(caixa).arg(reais(15000).bruto()).arg(nova.toString(Qt::ISODate));
            proc = QStringLiteral("PROC_PAGMENSALISTA");
            params = {{"ID_CAIXA", caixa}, {"ID_MENSALISTA", m}, {"PAG_VALOR", reais(15000)}, {"PAG_DESCONTO", Moeda()},
                      {"PAG_ACRESCIMO", Moeda()}, {"PAG_NOVADATA", nova}};
        } else if (sorteio < 92) {
            // Entrada de mensalista com o valor da entrada na conta dele: entrada de período e
            // registro na conta, os dois ou nenhum.
            const int m = 1 + int(rnd.bounded(Mensalistas));
            // Plate M plus seq, kept apart from the Q plates of plain entries.
            const QString placa = QStringLiteral("M%1").arg(seq, 7, 10, QChar('0'));
            linha = QStringLiteral("M %1 %2 %3 %4").arg(placa).arg(m).arg(caixa).arg(reais(1000).bruto());
            // No proc or params are set. The filled optional is what selects
            // TransfereValorMensalista below.
            transferencia = Transferencia{.placa = placa, .hora = QStringLiteral("08:00"), .data = QDate::currentDate(),
                                          .idVeiculo = Gol, .tipoVeiculo = QStringLiteral("C"), .idTabela = TabEntrada,
                                          .idMensalista = m, .valor = reais(1000), .dataCaixa = QDate::currentDate(),
                                          .idCaixa = caixa};
        } else if (sorteio < 96) {
            linha = QStringLiteral("T");
            proc = QStringLiteral("PROC_TRANSFLANCAMENTOS");
        } else {
            linha = QStringLiteral("F %1").arg(caixa);
            proc = QStringLiteral("PROC_FECHACAIXA");
            params = {{"ID_CAIXA", caixa}};
        }
        if (!d.escreve(QStringLiteral("I %1 %2").arg(seq).arg(linha))) return 2;
        int documento = 0;
        // The transfer goes through protege with dm's transaction, so its failures are rolled back
        // and classified the same way as procedure calls.
        const Resultado r = transferencia ? Estacao::protege(dm.ibTransaction(), [&] { documento = TransfereValorMensalista(*transferencia); })
                                          : e.chama(proc, params);
        if (!r.ok) {
            saida << "Operação " << seq << " (" << linha << ") não confirmada: " << r.recusa << r.erro << Qt::endl;
            // Any refusal or error ends the run with 3, and the operation stays in the journal
            // without a K.
            return 3;
        }
        QString retorno;
        // Return values the checker needs: the entry code for E, the transfer's document for M,
        // and the new caixa id for A.
        if (linha.startsWith(QChar('E'))) retorno = QString::number(e.saidas().inteiro(QStringLiteral("CODIGO")));
        if (linha.startsWith(QChar('M'))) retorno = QString::number(documento);
        if (linha.startsWith(QChar('A'))) retorno = QString::number(e.saidas().inteiro(QStringLiteral("CAI_RET")));
        // Written only after the commit. A kill between the commit and this line leaves a
        // committed operation with no K, which confereQueda accepts.
        if (!d.escreve(QStringLiteral("K %1 %2").arg(seq).arg(retorno))) return 2;
        ++seq;
        // Without a limit the counter starts at -1 and only goes down, so this never returns. With
        // OPERACOES = 5 it returns 0 after the fifth confirmed operation.
        if (--limite == 0) return 0;
    }
}

// Money per caixa, both as confereQueda rebuilds it from the journal and as PROC_CONSULTACAIXA
// reports it. The defaulted == compares all five fields.
struct Totais {
    qint64 avulso = 0, desconto = 0, credito = 0, mensalidade = 0;
    qint64 contas = 0; // registros na conta de mensalista (não é dinheiro do caixa, só onde aconteceu)
    bool operator==(const Totais&) const = default;
};

QString texto(const Totais& t)
{
    return QStringLiteral("avulso %1, desconto %2, crédito %3, mensalidades %4, transferências %5")
        .arg(t.avulso).arg(t.desconto).arg(t.credito).arg(t.mensalidade).arg(t.contas);
}

// O banco na memória, lido uma vez por tabela: a conferência compara o diário com este retrato e
// não faz uma consulta por operação (o diário cresce a cada queda).
struct LinhaEntrada {
    // One entry row, read from either TMP_LANCAMENTOS or HIST_LANCAMENTOS under the same column
    // names.
    qint64 codigo = 0;
    qint64 valor = 0;
    // Caixa of the entry. The caixa field below belongs to the exit.
    int caixaEntrada = 0;
    QString situacao;
    qint64 valorSaida = 0, desconto = 0;
    int caixa = 0;
};

// Value and caixa of one credit or payment row.
struct Dinheiro {
    qint64 valor = 0;
    int caixa = 0;
};

struct Conta {
    qint64 valor = 0;
    int caixa = 0;
    int mensalista = 0;
};

struct Retrato {
    QHash<QString, QList<LinhaEntrada>> entradasPorPlaca; // movimento antes do histórico
    QHash<qint64, QList<LinhaEntrada>> entradasPorCodigo;
    qint64 linhasEntrada = 0;
    // Set by any closed ('F') row whose ID_CAIXA is null.
    bool fechadaSemCaixa = false;
    QHash<QString, QList<Dinheiro>> creditos;   // pela descrição
    QHash<QString, QList<Dinheiro>> pagamentos; // pelo mensalista e o novo vencimento
    QHash<QString, QList<Conta>> contas;        // pela placa
    qint64 linhasCredito = 0, linhasPagamento = 0, linhasConta = 0;
    // Keyed by caixa id.
    QMap<int, QPair<QString, qint64>> caixas;   // situação e total gravado
};

QString chavePagamento(qint64 mensalista, const QDate& vencimento)
{
    // Mensalista id and ISO date joined by a space. The checker builds the same key from journal
    // fields, so both sides must use this function.
    return QStringLiteral("%1 %2").arg(mensalista).arg(vencimento.toString(Qt::ISODate));
}

// Reads each table in full, once. Both entry tables go through the same query template, and a
// plate found in both ends up with two rows under its key.
Retrato retrato(Estacao& e)
{
    Retrato r;
    for (const char* tabela : {"TMP_LANCAMENTOS", "HIST_LANCAMENTOS"}) {
        const auto linhas = e.linhas(QStringLiteral("SELECT ID_LANCAMENTO, TMP_PLACA, TMP_VALOR, ID_CAIXAENTRADA, TMP_SITUACAO, "
                                                    "TMP_VALORSAIDA, TMP_DESCONTO, ID_CAIXA FROM %1 ORDER BY ID_LANCAMENTO").arg(QLatin1String(tabela)));
        for (const auto& l : linhas) {
            const LinhaEntrada x{l[0].comoInteiro(), l[2].comoMoeda().bruto(), int(l[3].comoInteiro()), l[4].comoTexto(),
                                 l[5].comoMoeda().bruto(), l[6].comoMoeda().bruto(), int(l[7].comoInteiro())};
            r.entradasPorPlaca[l[1].comoTexto()].append(x);
            r.entradasPorCodigo[x.codigo].append(x);
            if (x.situacao == QLatin1String("F") && l[7].nulo()) r.fechadaSemCaixa = true;
        }
        // Rows of both tables are added up so the total can be compared with the number of entries
        // the journal accounts for.
        r.linhasEntrada += qint64(linhas.size());
    }
    const auto creditos = e.linhas(QStringLiteral("SELECT CRE_DESCRICAO, CRE_VALOR, ID_CAIXA FROM CREDITOCAIXA"));
    for (const auto& l : creditos) r.creditos[l[0].comoTexto()].append({l[1].comoMoeda().bruto(), int(l[2].comoInteiro())});
    r.linhasCredito = qint64(creditos.size());
    const auto pagamentos = e.linhas(QStringLiteral("SELECT ID_MENSALISTA, PAG_NOVADATA, PAG_VALOR, ID_CAIXA FROM PAG_MENSALISTA"));
    for (const auto& l : pagamentos)
        r.pagamentos[chavePagamento(l[0].comoInteiro(), l[1].comoData())].append({l[2].comoMoeda().bruto(), int(l[3].comoInteiro())});
    r.linhasPagamento = qint64(pagamentos.size());
    const auto contas = e.linhas(QStringLiteral("SELECT OUT_PLACA, OUT_VALOR, ID_CAIXA, ID_MENSALISTA FROM OUTROSLANCAMENTOS"));
    for (const auto& l : contas)
        r.contas[l[0].comoTexto()].append({l[1].comoMoeda().bruto(), int(l[2].comoInteiro()), int(l[3].comoInteiro())});
    r.linhasConta = qint64(contas.size());
    for (const auto& l : e.linhas(QStringLiteral("SELECT ID_CAIXA, CAI_SITUACAO, CAI_TOTAL FROM CAIXA")))
        r.caixas.insert(int(l[0].comoInteiro()), {l[1].comoTexto(), l[2].comoMoeda().bruto()});
    return r;
}

int confereQueda(const QString& banco, const QString& diario)
{
    const QList<Operacao> ops = leDiario(diario);
    Estacao e(banco);
    const Retrato b = retrato(e);
    // Expected totals per caixa id, summed only from operations actually found in the database.
    QMap<int, Totais> esperado;
    // Operations found present, per kind. At the end they are compared with the row counts to
    // catch rows that no journal line explains.
    qint64 entradas = 0, creditos = 0, pagamentos = 0, contas = 0;
    int verificadas = 0;
    // A entrada da placa, uma só (movimento ou histórico), com o código, o valor e o caixa do diário.
    auto confereEntrada = [&](const Operacao& op, const QList<LinhaEntrada>& l, qint64 valor, int caixa) {
        // campos[1] is the plate for both E and M.
        const QString& placa = op.campos[1];
        if (l.size() > 1) falha(QStringLiteral("entrada %1 aparece %2 vezes (movimento e histórico)").arg(placa).arg(l.size()));
        // The code is compared only when K recorded it. An operation committed without a K has no
        // code to check.
        if (op.confirmada && l[0].codigo != op.retorno.toLongLong())
            falha(QStringLiteral("entrada %1 com código %2, o diário diz %3").arg(placa).arg(l[0].codigo).arg(op.retorno));
        // For E, valor is the prepaid amount. For M, the caller passes 0 because a transfer entry
        // is unpaid.
        if (l[0].valor != valor || l[0].caixaEntrada != caixa)
            falha(QStringLiteral("entrada %1 com valor ou caixa diferente do diário").arg(placa));
        ++entradas;
    };
    // Uma operação não confirmada que a estação repetiu depois (mesma entrada, mesmo vencimento,
    // mesmo caixa) não chegou ao banco: a estação só repete o que não viu gravado.
    auto chave = [](const Operacao& op) {
        const QStringList& c = op.campos;
        // S is keyed by entry code, F by caixa, and P by mensalista plus new due date. Other kinds
        // have no key and are never treated as repeated.
        if (c[0] == QLatin1String("S") || c[0] == QLatin1String("F")) return c[0] + c[1];
        if (c[0] == QLatin1String("P")) return c[0] + c[1] + c[4];
        return QString();
    };
    QSet<qint64> repetidas;
    QSet<QString> vistas;
    // Walking backwards, a key is already in vistas when an earlier operation with it is reached.
    // So an unconfirmed S on entry 12, followed later by another S on 12, is marked as repeated.
    for (auto it = ops.crbegin(); it != ops.crend(); ++it) {
        const QString k = chave(*it);
        if (k.isEmpty()) continue;
        if (!it->confirmada && vistas.contains(k)) repetidas.insert(it->seq);
        vistas.insert(k);
    }
    for (const Operacao& op : ops) {
        const QStringList& c = op.campos;
        const QString tipo = c[0];
        // Repeated operations are skipped entirely: they add to no total and no count.
        if (repetidas.contains(op.seq)) continue;
        // A última operação pode ter sido confirmada no banco sem chegar ao diário: vale o que o banco diz,
        // mas inteira. As confirmadas no diário têm de estar lá.
        bool presente = false;
        if (tipo == QLatin1String("E")) {
            const QList<LinhaEntrada> l = b.entradasPorPlaca.value(c[1]);
            presente = !l.empty();
            if (presente) {
                confereEntrada(op, l, c[3].toLongLong(), c[2].toInt());
                // A prepaid entry's value counts as avulso money of the entry caixa.
                esperado[c[2].toInt()].avulso += c[3].toLongLong();
            }
        } else if (tipo == QLatin1String("M")) {
            // Transferência para a conta: entrada de período (nada pago) e registro na conta, os dois ou nenhum.
            const QList<LinhaEntrada> l = b.entradasPorPlaca.value(c[1]);
            const QList<Conta> k = b.contas.value(c[1]);
            // Present only when both halves exist.
            presente = !l.empty() && !k.empty();
            if (l.empty() != k.empty())
                falha(QStringLiteral("transferência %1 pela metade: %2").arg(op.seq)
                          .arg(l.empty() ? QStringLiteral("registro na conta sem a entrada") : QStringLiteral("entrada sem o registro na conta")));
            if (!l.empty()) confereEntrada(op, l, 0, c[3].toInt());
            if (k.size() > 1) falha(QStringLiteral("transferência %1 registrada %2 vezes na conta").arg(op.seq).arg(k.size()));
            if (!k.empty()) {
                if (k[0].valor != c[4].toLongLong() || k[0].caixa != c[3].toInt() || k[0].mensalista != c[2].toInt())
                    falha(QStringLiteral("transferência %1 com valor, caixa ou mensalista diferente do diário").arg(op.seq));
                // A transfer counts for the caixa it was made in. The count is compared with
                // TOTALV_MENSALISTAS.
                ++esperado[c[3].toInt()].contas;
                ++contas;
            }
        } else if (tipo == QLatin1String("S")) {
            const QList<LinhaEntrada> l = b.entradasPorCodigo.value(c[1].toLongLong());
            // Found by code and present only once closed ('F'). An entry that is still open means
            // the exit never happened.
            presente = !l.empty() && l[0].situacao == QLatin1String("F");
            if (presente) {
                if (l[0].valorSaida != c[3].toLongLong() || l[0].desconto != c[4].toLongLong() || l[0].caixa != c[2].toInt())
                    falha(QStringLiteral("saída %1 com valores ou caixa diferentes do diário").arg(c[1]));
                // An exit adds both its value and its discount to the exit caixa.
                esperado[c[2].toInt()].avulso += c[3].toLongLong();
                esperado[c[2].toInt()].desconto += c[4].toLongLong();
            }
        } else if (tipo == QLatin1String("C")) {
            const QList<Dinheiro> l = b.creditos.value(QStringLiteral("CRED-%1").arg(op.seq));
            presente = !l.empty();
            if (l.size() > 1) falha(QStringLiteral("crédito %1 gravado %2 vezes").arg(op.seq).arg(l.size()));
            if (presente) {
                if (l[0].valor != c[2].toLongLong() || l[0].caixa != c[1].toInt())
                    falha(QStringLiteral("crédito %1 com valor ou caixa diferente do diário").arg(op.seq));
                esperado[c[1].toInt()].credito += c[2].toLongLong();
                ++creditos;
            }
        } else if (tipo == QLatin1String("P")) {
            // The due date is parsed back from the ISO text in campos[4].
            const QList<Dinheiro> l = b.pagamentos.value(chavePagamento(c[1].toLongLong(), QDate::fromString(c[4], Qt::ISODate)));
            presente = !l.empty();
            if (l.size() > 1) falha(QStringLiteral("pagamento %1 gravado %2 vezes").arg(op.seq).arg(l.size()));
            if (presente) {
                if (l[0].valor != c[3].toLongLong() || l[0].caixa != c[2].toInt())
                    falha(QStringLiteral("pagamento %1 com valor ou caixa diferente do diário").arg(op.seq));
                esperado[c[2].toInt()].mensalidade += c[3].toLongLong();
                ++pagamentos;
            }
        } else if (tipo == QLatin1String("F")) {
            // A closing is present when the caixa's situation is F.
            presente = b.caixas.value(c[1].toInt()).first == QLatin1String("F");
        } else if (tipo == QLatin1String("A")) {
            // An unconfirmed opening has no caixa id to look for and is taken as present. A
            // confirmed one needs the id recorded by K.
            presente = !op.confirmada || b.caixas.contains(op.retorno.toInt());
        } else {
            presente = true; // a atualização diária é conferida pelo lugar de cada entrada, acima
        }
        // Unconfirmed operations pass either way: found means they were committed before the K,
        // missing means they were never committed.
        if (op.confirmada && !presente)
            falha(QStringLiteral("operação %1 (%2) confirmada no diário e ausente do banco").arg(op.seq).arg(c.join(QChar(' '))));
        if (op.confirmada) ++verificadas;
    }
    // Nada a mais: o banco não tem linhas de movimento que o diário não conheça.
    if (b.linhasEntrada != entradas) falha(QStringLiteral("%1 entradas no banco, %2 no diário").arg(b.linhasEntrada).arg(entradas));
    if (b.linhasCredito != creditos) falha(QStringLiteral("créditos a mais no banco"));
    if (b.linhasPagamento != pagamentos) falha(QStringLiteral("pagamentos a mais no banco"));
    if (b.linhasConta != contas) falha(QStringLiteral("registros na conta de mensalista a mais no banco"));
    // Nada pela metade: saída fechada sem caixa, entrada fora do caixa, mais de um caixa aberto.
    if (b.fechadaSemCaixa) falha(QStringLiteral("saída fechada sem o lançamento no caixa"));
    // Values of caixas are (situation, total) pairs, so cx.first is the situation.
    if (std::count_if(b.caixas.cbegin(), b.caixas.cend(), [](const auto& cx) { return cx.first == QLatin1String("A"); }) > 1)
        falha(QStringLiteral("dois caixas abertos"));
    // Totais de cada caixa = soma do dinheiro do diário; o total gravado no fechamento não mudou depois.
    for (auto cx = b.caixas.cbegin(); cx != b.caixas.cend(); ++cx) {
        const int id = cx.key();
        // Asks the procedure for the totals of every caixa found in the database.
        Resultado r = e.chama(QStringLiteral("PROC_CONSULTACAIXA"), {{"CAIXA", id}});
        if (!r.ok) {
            falha(QStringLiteral("consulta do caixa %1: %2%3").arg(id).arg(r.recusa, r.erro));
            continue;
        }
        ProcedimentoArmazenado& s = e.saidas();
        // The procedure's convenio total is added into avulso, so any amount it files under
        // convenio still meets the journal's avulso.
        const Totais banco{s.moeda("TOTAL_AVULSO").bruto() + s.moeda("TOTAL_CONVENIO").bruto(), s.moeda("TOTAL_DESCONTO").bruto(),
                           s.moeda("TOTAL_CREDITO").bruto(), s.moeda("TOTAL_PAGMENSALISTA").bruto(),
                           s.inteiro("TOTALV_MENSALISTAS")};
        // esperado.value(id) gives all zeros for a caixa with no journaled money, such as one
        // opened and closed empty.
        if (!(banco == esperado.value(id)))
            falha(QStringLiteral("caixa %1: banco %2; diário %3").arg(id).arg(texto(banco), texto(esperado.value(id))));
        // A closed caixa's stored total must equal avulso minus discount: avulso 5000 with
        // discount 200 requires 4800.
        if (cx->first == QLatin1String("F") && cx->second != banco.avulso - banco.desconto)
            falha(QStringLiteral("caixa %1 fechado com total %2, movimento dá %3").arg(id).arg(cx->second).arg(banco.avulso - banco.desconto));
    }
    saida << "conferidas " << verificadas << " operações confirmadas" << Qt::endl;
    return falhas == 0 ? 0 : 1;
}

} // namespace

int mainDia(const QStringList& args);
int confereDia(const QStringList& args);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // a[0] is the program name and a[1] the mode.
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    try {
        if (modo == QLatin1String("raiz")) {
            PreparaFirebirdEmbarcado();
            // Prints the FIREBIRD environment variable as it stands after
            // PreparaFirebirdEmbarcado.
            saida << qEnvironmentVariable("FIREBIRD") << Qt::endl;
            return 0;
        }
        // A wrong argument count falls through to the usage text and exit code 64.
        if (modo == QLatin1String("cria") && a.size() == 3) return cria(a[2]);
        if (modo == QLatin1String("queda") && (a.size() == 5 || a.size() == 6))
            return queda(a[2], a[3], a[4].toUInt(), a.size() == 6 ? a[5].toLongLong() : -1);
        if (modo == QLatin1String("confere-queda") && a.size() == 4) return confereQueda(a[2], a[3]);
        // dia and confere-dia check their own argument counts and return 64 on a mismatch.
        if (modo == QLatin1String("dia")) return mainDia(a);
        if (modo == QLatin1String("confere-dia")) return confereDia(a);
    } catch (const std::exception& e) {
        saida << "Erro: " << QString::fromLocal8Bit(e.what()) << Qt::endl;
        return 4;
    }
    saida << "uso: estacao raiz | cria BANCO | queda BANCO DIARIO SEMENTE [OPERACOES] | confere-queda BANCO DIARIO | "
             "dia BANCO N OPERACOES SEMENTE SAIDA | confere-dia BANCO SAIDA..." << Qt::endl;
    return 64;
}

// ---------------------------------------------------------------- várias estações

namespace {

// A few plates shared by all stations, so stations try to open the same plate at the same time.
constexpr int PlacasDia = 12;

// Uma chamada com até 3 novas tentativas quando a linha está em uso em outra estação.
struct Medida {
    Resultado r;
    int tentativas = 0;
    double ms = 0;
};

// Retries only on the concurrency refusal: at most 3 retries after the first attempt, so at most 4
// calls, sleeping 2, 4 and then 6 ms. ms covers every attempt and sleep.
Medida tenta(Estacao& e, const QString& proc, const Params& params)
{
    Medida m;
    QElapsedTimer t;
    t.start();
    for (;;) {
        m.r = e.chama(proc, params);
        // Stops on success, on any other kind of failure, or once tentativas has reached 3.
        if (m.r.ok || !m.r.conflito() || m.tentativas == 3) break;
        ++m.tentativas;
        usleep(2000 * useconds_t(m.tentativas));
    }
    m.ms = double(t.nsecsElapsed()) / 1e6;
    return m;
}

} // namespace

// Expects exactly program, mode, BANCO, N, OPERACOES, SEMENTE and SAIDA. N is the station number
// used in credit descriptions.
int mainDia(const QStringList& a)
{
    if (a.size() != 7) return 64;
    const QString banco = a[2];
    const int estacao = a[3].toInt();
    const int operacoes = a[4].toInt();
    QRandomGenerator rnd(a[5].toUInt());
    QFile arq(a[6]);
    // Truncated so the file holds only this run's lines.
    if (!arq.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    QTextStream out(&arq);
    Estacao e(banco);
    // INICIO and FIM bound the run. confereDia takes the earliest INICIO and the latest FIM over
    // all stations.
    out << "INICIO " << QDateTime::currentMSecsSinceEpoch() << '\n';
    // Line fields: operation, ms, status, retries, conflict flag, extra, text. The text is
    // simplified with spaces turned into underscores so it stays one field, and an empty extra or
    // text still keeps seven fields.
    auto registra = [&](const QString& op, const Medida& m, const QString& extra = {}) {
        out << op << ' ' << m.ms << ' ' << (m.r.ok ? "ok" : m.r.recusa.isEmpty() ? "erro" : "recusa") << ' ' << m.tentativas
            << ' ' << (m.r.conflito() ? 1 : 0) << ' ' << extra << ' '
            << QString(m.r.recusa + m.r.erro).simplified().replace(QChar(' '), QChar('_')) << '\n';
    };
    // 0–34 entry, 35–69 exit, 70–79 payment, 80–95 credit, 96–99 caixa change.
    for (int i = 0; i < operacoes; ++i) {
        const int sorteio = int(rnd.bounded(100));
        const int caixa = e.caixaAberto();
        if (sorteio < 35) {
            // 1 + bounded(12) gives DIA-0001 through DIA-0012.
            const QString placa = QStringLiteral("DIA-%1").arg(1 + rnd.bounded(PlacasDia), 4, 10, QChar('0'));
            const Medida m = tenta(e, QStringLiteral("PROC_ABRELANCAMENTOS"),
                                   {{"TMP_PLACA", placa}, {"TMP_HORAE", "08:00"}, {"ID_VEICULO", Gol},
                                    {"TMP_DATAE", QDate::currentDate()}, {"TMP_TIPOLANCAMENTO", ""}, {"TMP_TIPOVEICULO", "C"},
                                    {"ID_TABELA", 0}, {"TMP_VALORPAGO", Moeda()}});
            registra(QStringLiteral("entrada"), m, m.r.ok ? QString::number(e.saidas().inteiro("CODIGO")) : QStringLiteral("-"));
        } else if (sorteio < 70) {
            // Any open entry from any station may be picked, so two stations can race for the same
            // code. confereDia flags a code that was closed twice.
            const auto abertas = e.linhas(QStringLiteral("SELECT ID_LANCAMENTO FROM TMP_LANCAMENTOS WHERE TMP_SITUACAO = 'A'"));
            // Nothing is logged, but the iteration still counts toward OPERACOES.
            if (abertas.empty()) continue;
            const int codigo = int(abertas[rnd.bounded(int(abertas.size()))][0].comoInteiro());
            const Moeda valor = reais(800);
            const Medida m = tenta(e, QStringLiteral("PROC_FECHALANCAMENTOS"),
                                   {{"ID_LANCAMENTO", codigo}, {"TMP_HORAS", "10:00"}, {"ID_CAIXA", caixa}, {"TMP_VALOR", valor},
                                    {"TMP_DESCONTO", Moeda()}, {"TMP_TIPOVEICULO", "C"}, {"TMP_TIPOLANCAMENTO", "A"},
                                    {"ID_TABELA", TabNormal}, {"ID_CONVENIO", 0}});
            registra(QStringLiteral("saida"), m, QString::number(codigo));
        } else if (sorteio < 80) {
            const int men = 1 + int(rnd.bounded(Mensalistas));
            const auto l = e.linhas(QStringLiteral("SELECT MEN_PRIMEIROPAGTO FROM MENSALISTAS WHERE ID_MENSALISTA = ?"), {men});
            const Medida m = tenta(e, QStringLiteral("PROC_PAGMENSALISTA"),
                                   {{"ID_CAIXA", caixa}, {"ID_MENSALISTA", men}, {"PAG_VALOR", reais(15000)},
                                    {"PAG_DESCONTO", Moeda()}, {"PAG_ACRESCIMO", Moeda()},
                                    {"PAG_NOVADATA", l.at(0).at(0).comoData().addMonths(1)}});
            // The extra field is the amount paid, which confereDia adds up.
            registra(QStringLiteral("pagamento"), m, QString::number(reais(15000).bruto()));
        } else if (sorteio < 96) {
            const Moeda valor = reais(100 + qint64(rnd.bounded(900)));
            const Medida m = tenta(e, QStringLiteral("PROC_CREDITOCAIXA"),
                                   {{"ID_CAIXA", caixa}, {"CRE_DESCRICAO", QStringLiteral("E%1-%2").arg(estacao).arg(i)}, {"CRE_VALOR", valor}});
            registra(QStringLiteral("credito"), m, QString::number(valor.bruto()));
        } else {
            // Troca de caixa: fecha o aberto e abre o seguinte; quem perdeu a corrida recebe a recusa.
            const Medida f = tenta(e, QStringLiteral("PROC_FECHACAIXA"), {{"ID_CAIXA", caixa}});
            QString visto = QStringLiteral("-");
            // After a successful close, the totals seen at that moment are logged as
            // caixa:avulso:desconto:credito:mensalidade, for confereDia to compare later.
            if (f.r.ok && tenta(e, QStringLiteral("PROC_CONSULTACAIXA"), {{"CAIXA", caixa}}).r.ok) {
                ProcedimentoArmazenado& s = e.saidas();
                visto = QStringLiteral("%1:%2:%3:%4:%5").arg(caixa).arg(s.moeda("TOTAL_AVULSO").bruto()).arg(s.moeda("TOTAL_DESCONTO").bruto())
                            .arg(s.moeda("TOTAL_CREDITO").bruto()).arg(s.moeda("TOTAL_PAGMENSALISTA").bruto());
            }
            registra(QStringLiteral("fechacaixa"), f, visto);
            // The opening is attempted whatever the close returned.
            const Medida ab = tenta(e, QStringLiteral("PROC_CAIXA"),
                                    {{"COD_USER", 1}, {"ID_CAIXA", 0}, {"CAI_DATA", QDate::currentDate()}, {"CAI_INICIO", reais(5000)}});
            registra(QStringLiteral("abrecaixa"), ab, ab.r.ok ? QString::number(e.saidas().inteiro("CAI_RET")) : QStringLiteral("-"));
        }
    }
    out << "FIM " << QDateTime::currentMSecsSinceEpoch() << '\n';
    return 0;
}

int confereDia(const QStringList& a)
{
    // a[2] is BANCO and a[3] onward are station files. Fewer than one file gives 64.
    if (a.size() < 4) return 64;
    struct Figura {
        std::vector<double> ms;
        int ok = 0, recusas = 0, conflitos = 0, tentativas = 0;
    };
    QMap<QString, Figura> figuras;
    // inicio starts at LLONG_MAX so the first INICIO replaces it through min.
    qint64 inicio = LLONG_MAX, fim = 0, total = 0, entradasOk = 0, saidasOk = 0, creditos = 0, pagamentos = 0, caixasAbertos = 0;
    QSet<int> fechadas;
    QStringList vistosNoFechamento;
    for (const QString& caminho : a.mid(3)) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            falha(QStringLiteral("sem o arquivo da estação %1").arg(caminho));
            continue;
        }
        bool terminou = false;
        for (const QByteArray& bl : f.readAll().split('\n')) {
            // Split without dropping empty parts, so empty extra or text fields keep their
            // positions.
            const QStringList c = QString::fromUtf8(bl).split(QChar(' '));
            if (c[0] == QLatin1String("INICIO")) inicio = std::min(inicio, c[1].toLongLong());
            if (c[0] == QLatin1String("FIM")) {
                fim = std::max(fim, c[1].toLongLong());
                terminou = true;
            }
            // INICIO, FIM and empty lines have fewer than seven fields.
            if (c.size() < 7) continue;
            Figura& fg = figuras[c[0]];
            ++total;
            fg.ms.push_back(c[1].toDouble());
            fg.tentativas += c[3].toInt();
            fg.conflitos += c[4].toInt() + c[3].toInt();
            // Only procedure refusals are acceptable outcomes; any erro is a failure.
            if (c[2] == QLatin1String("erro")) falha(QStringLiteral("%1 falhou sem a recusa do procedimento: %2").arg(c[0], c[6]));
            if (c[2] == QLatin1String("recusa")) ++fg.recusas;
            if (c[2] != QLatin1String("ok")) continue;
            ++fg.ok;
            if (c[0] == QLatin1String("entrada")) ++entradasOk;
            if (c[0] == QLatin1String("saida")) {
                ++saidasOk;
                // The same entry code closed successfully twice, across all files.
                if (fechadas.contains(c[5].toInt())) falha(QStringLiteral("entrada %1 fechada duas vezes").arg(c[5]));
                fechadas.insert(c[5].toInt());
            }
            if (c[0] == QLatin1String("credito")) creditos += c[5].toLongLong();
            if (c[0] == QLatin1String("pagamento")) pagamentos += c[5].toLongLong();
            if (c[0] == QLatin1String("abrecaixa")) ++caixasAbertos;
            if (c[0] == QLatin1String("fechacaixa") && c[5] != QLatin1String("-")) vistosNoFechamento << c[5];
        }
        // A missing FIM means the station did not reach the end of its loop.
        if (!terminou) falha(QStringLiteral("a estação de %1 não terminou").arg(caminho));
    }
    Estacao e(a[2]);
    // Counts plates that have more than one open row.
    if (e.numero(QStringLiteral("SELECT COUNT(*) FROM (SELECT TMP_PLACA FROM TMP_LANCAMENTOS WHERE TMP_SITUACAO = 'A' "
                                "GROUP BY TMP_PLACA HAVING COUNT(*) > 1)")) != 0)
        falha(QStringLiteral("placa com duas entradas abertas"));
    if (e.numero(QStringLiteral("SELECT COUNT(*) FROM TMP_LANCAMENTOS")) != entradasOk)
        falha(QStringLiteral("entradas no banco diferentes das confirmadas às estações"));
    // Closed entries that carry a caixa count as exits.
    if (e.numero(QStringLiteral("SELECT COUNT(*) FROM TMP_LANCAMENTOS WHERE TMP_SITUACAO = 'F' AND ID_CAIXA IS NOT NULL")) != saidasOk)
        falha(QStringLiteral("saídas no banco diferentes das confirmadas às estações"));
    // COALESCE gives 0 for an empty table. The result is the first column of the single row.
    auto soma = [&](const char* sql) { return e.linhas(QLatin1String(sql))[0][0].comoMoeda().bruto(); };
    if (soma("SELECT COALESCE(SUM(CRE_VALOR), 0) FROM CREDITOCAIXA") != creditos)
        falha(QStringLiteral("créditos no banco diferentes dos confirmados"));
    if (soma("SELECT COALESCE(SUM(PAG_VALOR), 0) FROM PAG_MENSALISTA") != pagamentos)
        falha(QStringLiteral("pagamentos no banco diferentes dos confirmados"));
    if (e.numero(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CAI_SITUACAO = 'A'")) > 1) falha(QStringLiteral("dois caixas abertos"));
    // cria opened one caixa, so the table must hold one more row than successful openings: 5
    // openings mean 6 rows.
    if (e.numero(QStringLiteral("SELECT COUNT(*) FROM CAIXA")) != caixasAbertos + 1)
        falha(QStringLiteral("caixas no banco diferentes das aberturas confirmadas"));
    // O que o fechamento viu não muda depois: nada caiu num caixa fechado.
    for (const QString& visto : vistosNoFechamento) {
        const QStringList v = visto.split(QChar(':'));
        // A caixa whose query fails is skipped here.
        if (!e.chama(QStringLiteral("PROC_CONSULTACAIXA"), {{"CAIXA", v[0].toInt()}}).ok) continue;
        ProcedimentoArmazenado& s = e.saidas();
        const QString agora = QStringLiteral("%1:%2:%3:%4:%5").arg(v[0]).arg(s.moeda("TOTAL_AVULSO").bruto()).arg(s.moeda("TOTAL_DESCONTO").bruto())
                                  .arg(s.moeda("TOTAL_CREDITO").bruto()).arg(s.moeda("TOTAL_PAGMENSALISTA").bruto());
        if (agora != visto) falha(QStringLiteral("caixa fechado mudou depois do fechamento: %1 -> %2").arg(visto, agora));
    }
    // Elapsed time is at least 1 ms. For example, 12500 ms gives 12.5 s, and 3000 operations then
    // give 240.0 op/s.
    const double segundos = std::max<qint64>(1, fim - inicio) / 1000.0;
    saida << QStringLiteral("%1 operações em %2 s: %3 op/s; %4 caixas fechados e conferidos")
                 .arg(total).arg(segundos, 0, 'f', 1).arg(total / segundos, 0, 'f', 1).arg(vistosNoFechamento.size()) << Qt::endl;
    // A negative width left-aligns the first column.
    saida << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8").arg("operação", -11).arg("total", 6).arg("ok", 6).arg("recusas", 8)
                 .arg("p50 ms", 8).arg("p99 ms", 8).arg("conflitos", 10).arg("retentativas", 12) << Qt::endl;
    for (auto it = figuras.begin(); it != figuras.end(); ++it) {
        std::vector<double> ms = it->ms;
        std::sort(ms.begin(), ms.end());
        // Index p × size, clamped to the last element. With 10 samples, p50 reads ms[5] and p99
        // reads ms[9].
        auto pct = [&](double p) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))]; };
        saida << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8").arg(it.key(), -11).arg(ms.size(), 6).arg(it->ok, 6).arg(it->recusas, 8)
                     .arg(pct(0.5), 8, 'f', 1).arg(pct(0.99), 8, 'f', 1).arg(it->conflitos, 10).arg(it->tentativas, 12) << Qt::endl;
    }
    return falhas == 0 ? 0 : 1;
}
