// Medições do trabalho de banco da portaria: decisão da placa, entrada, fechamento, totais do
// caixa e atualização diária, pela camada do programa e, ao lado, o piso: os mesmos comandos
// preparados uma vez e executados direto na API do cliente Firebird.
//
// quorvane-bench [--historico 1000,1000000] [--repeticoes N]
//                [--servidor HOST[/PORTA] --senha SENHA --pasta PASTA_NO_SERVIDOR]
#include "core/BancoFirebird.h"
#include "database/CriaBanco.h"
#include "core/untDm.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <firebird/Interface.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <unistd.h>
#include <unordered_map>

using namespace Firebird;

namespace {

struct Opcoes {
    QList<qint64> historicos{1000};
    int repeticoes = 300;
    QString servidor;
    QString senha;
    QString pasta;
};

struct Medida {
    std::vector<double> us;
    void soma(double v) { us.push_back(v); }
    double percentil(double p)
    {
        if (us.empty()) return 0;
        std::sort(us.begin(), us.end());
        const size_t i = std::min(us.size() - 1, size_t(p * double(us.size() - 1) + 0.5));
        return us[i];
    }
};

double agoraUs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1000.0; }

QString placa(qint64 n)
{
    // Placas distintas no formato da máscara: AAA-9X99.
    const char* l = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString p(8, QChar('-'));
    p[0] = QChar(l[(n / 260000) % 26]);
    p[1] = QChar(l[(n / 10000) % 26]);
    p[2] = QChar(l[(n / 100000000) % 26]);
    p[4] = QChar('0' + int(n % 10));
    p[5] = QChar(l[(n / 10) % 26]);
    p[6] = QChar('0' + int((n / 260) % 10));
    p[7] = QChar('0' + int((n / 2600) % 10));
    return p;
}

// ------------------------------------------------------------------ piso: API direta

IMaster* mestre() { return fb_get_master_interface(); }

struct Piso {
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;
    IStatus* st = mestre()->getStatus();
    ThrowStatusWrapper w{st};

    struct Cmd {
        IStatement* s = nullptr;
        IMessageMetadata* in = nullptr;
        IMessageMetadata* out = nullptr;
        std::vector<unsigned char> bin, bout;
        bool select = false;
    };

    void conecta(const QString& nome, const QString& usuario, const QString& senha, int paginasCache = 0)
    {
        IXpbBuilder* dpb = mestre()->getUtilInterface()->getXpbBuilder(&w, IXpbBuilder::DPB, nullptr, 0);
        if (paginasCache) dpb->insertInt(&w, isc_dpb_num_buffers, paginasCache);
        dpb->insertString(&w, isc_dpb_user_name, usuario.toUtf8().constData());
        if (!senha.isEmpty()) dpb->insertString(&w, isc_dpb_password, senha.toUtf8().constData());
        dpb->insertString(&w, isc_dpb_lc_ctype, "UTF8");
        IProvider* p = mestre()->getDispatcher();
        att = p->attachDatabase(&w, nome.toUtf8().constData(), dpb->getBufferLength(&w), dpb->getBuffer(&w));
        p->release();
        dpb->dispose();
    }
    void inicia(bool leitura = false)
    {
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
        static const unsigned char tpbLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                   isc_tpb_rec_version, isc_tpb_nowait};
        if (!tra) tra = leitura ? att->startTransaction(&w, sizeof tpbLeitura, tpbLeitura)
                                : att->startTransaction(&w, sizeof tpb, tpb);
    }
    void confirma()
    {
        if (tra) { tra->commit(&w); tra = nullptr; }
    }
    Cmd prepara(const char* sql)
    {
        inicia();
        Cmd c;
        c.s = att->prepare(&w, tra, 0, sql, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        c.in = c.s->getInputMetadata(&w);
        c.out = c.s->getOutputMetadata(&w);
        c.bin.assign(c.in->getMessageLength(&w), 0);
        c.bout.assign(c.out->getMessageLength(&w), 0);
        const unsigned t = c.s->getType(&w);
        c.select = t == isc_info_sql_stmt_select;
        return c;
    }
    // Grava os parâmetros no tipo que o próprio comando descreve.
    void texto(Cmd& c, unsigned i, const QByteArray& v)
    {
        unsigned char* p = c.bin.data() + c.in->getOffset(&w, i);
        *reinterpret_cast<short*>(c.bin.data() + c.in->getNullOffset(&w, i)) = 0;
        const quint16 n = quint16(v.size());
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, v.constData(), size_t(v.size()));
    }
    void inteiro(Cmd& c, unsigned i, qint64 v)
    {
        unsigned char* p = c.bin.data() + c.in->getOffset(&w, i);
        *reinterpret_cast<short*>(c.bin.data() + c.in->getNullOffset(&w, i)) = 0;
        const unsigned t = c.in->getType(&w, i) & ~1u;
        if (t == SQL_LONG) { const qint32 x = qint32(v); std::memcpy(p, &x, 4); }
        else if (t == SQL_SHORT) { const qint16 x = qint16(v); std::memcpy(p, &x, 2); }
        else std::memcpy(p, &v, 8);
    }
    void nulo(Cmd& c, unsigned i)
    {
        *reinterpret_cast<short*>(c.bin.data() + c.in->getNullOffset(&w, i)) = -1;
    }
    void data(Cmd& c, unsigned i, const QDate& d)
    {
        unsigned char* p = c.bin.data() + c.in->getOffset(&w, i);
        *reinterpret_cast<short*>(c.bin.data() + c.in->getNullOffset(&w, i)) = 0;
        const ISC_DATE x = ISC_DATE(d.toJulianDay() - 2400001);
        std::memcpy(p, &x, 4);
    }
    // Executa; um SELECT busca todas as linhas. Devolve o número de linhas.
    int roda(Cmd& c)
    {
        inicia();
        if (c.select) {
            IResultSet* rs = c.s->openCursor(&w, tra, c.in, c.bin.data(), c.out, 0);
            int n = 0;
            while (rs->fetchNext(&w, c.bout.data()) == IStatus::RESULT_OK) ++n;
            rs->close(&w);
            return n;
        }
        c.s->execute(&w, tra, c.in, c.bin.data(), c.out, c.bout.data());
        return 1;
    }
    qint64 saidaInteiro(Cmd& c, unsigned i)
    {
        const unsigned char* p = c.bout.data() + c.out->getOffset(&w, i);
        return *reinterpret_cast<const qint32*>(p);
    }
    void fecha()
    {
        confirma();
        if (att) att->detach(&w);
        att = nullptr;
    }
};

// Escrita forçada ligada ou desligada pelo gerenciador de serviços (a carga em massa roda sem ela;
// as medições, com ela, como num estacionamento real).
void escritaForcada(const QString& nome, const QString& senha, bool ligada)
{
    ThrowStatusWrapper w(mestre()->getStatus());
    IUtil* u = mestre()->getUtilInterface();
    const int dois = nome.indexOf(':', nome.size() > 1 && nome.at(1) == ':' ? 2 : 0);
    const bool remoto = dois > 1 && !nome.startsWith('/');
    const QString servico = remoto ? nome.left(dois) + ":service_mgr" : "service_mgr";
    const QString arquivo = remoto ? nome.mid(dois + 1) : nome;
    IXpbBuilder* spb = u->getXpbBuilder(&w, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    spb->insertString(&w, isc_spb_user_name, "SYSDBA");
    if (!senha.isEmpty()) spb->insertString(&w, isc_spb_password, senha.toUtf8().constData());
    IProvider* p = mestre()->getDispatcher();
    IService* svc = p->attachServiceManager(&w, servico.toUtf8().constData(), spb->getBufferLength(&w), spb->getBuffer(&w));
    spb->dispose();
    IXpbBuilder* inicio = u->getXpbBuilder(&w, IXpbBuilder::SPB_START, nullptr, 0);
    inicio->insertTag(&w, isc_action_svc_properties);
    inicio->insertString(&w, isc_spb_dbname, arquivo.toUtf8().constData());
    const unsigned char modo = ligada ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async;
    inicio->insertBytes(&w, isc_spb_prp_write_mode, &modo, 1);
    svc->start(&w, inicio->getBufferLength(&w), inicio->getBuffer(&w));
    inicio->dispose();
    svc->detach(&w);
    p->release();
}

// ------------------------------------------------------------------ os comandos da portaria

const char* sqlAberto =
    "SELECT  V.*,   T.*   FROM      TMP_LANCAMENTOS T,    VEICULOS V         WHERE                    "
    "T.ID_VEICULO   = V.ID_VEICULO AND           T.TMP_PLACA    = ?  AND     T.TMP_SITUACAO = 'A'";
const char* sqlProcurado = "SELECT PLACA, MENSAGEM FROM VEICULO_PROCURADO WHERE PLACA = ?";
const char* sqlMensalista =
    "SELECT V.*, M.*, P.* FROM VEICULOS V, MENSALISTAS M, VEICULOS_MENSALISTAS P WHERE "
    "V.ID_VEICULO = P.ID_VEICULO AND M.ID_MENSALISTA = P.ID_MENSALISTA AND M.MEN_SITUACAO = '0' AND P.VEI_PLACA = ?";
const char* sqlBuscaCad = "EXECUTE PROCEDURE PROC_BUSCACADVEICULO(?)";
const char* sqlTotal = "EXECUTE PROCEDURE PROC_BUSCATOTALVEICULOS";
const char* sqlAbre = "EXECUTE PROCEDURE PROC_ABRELANCAMENTOS(?, ?, ?, ?, ?, ?, ?, ?)";
const char* sqlFecha = "EXECUTE PROCEDURE PROC_FECHALANCAMENTOS(?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* sqlConsultaCaixa = "EXECUTE PROCEDURE PROC_CONSULTACAIXA(?)";
const char* sqlTransf = "EXECUTE PROCEDURE PROC_TRANSFLANCAMENTOS";

// Chamada de procedimento como o programa faz: confirma a ativa, inicia, executa, confirma.
// Os que só leem rodam numa transação só de leitura.
void chamaProc(Conexao& c, ProcedimentoArmazenado& sp, bool leitura = false)
{
    Transacao& t = c.transacao();
    if (leitura) {
        sp.somenteLeitura(true);
        sp.executa();
        if (!t.somenteLeitura()) t.confirma();
        return;
    }
    if (t.ativa()) t.confirma();
    t.inicia();
    sp.executa();
    t.confirma();
}

// Entrada de um carro pelo procedimento, como a mesa registra; devolve o número do documento.
int registraEntrada(Conexao& c, ProcedimentoArmazenado& sp, const QString& placa, const QString& hora, int veiculo)
{
    sp.nome("PROC_ABRELANCAMENTOS");
    sp.param("TMP_PLACA", placa);
    sp.param("TMP_HORAE", hora);
    sp.param("ID_VEICULO", veiculo);
    sp.param("TMP_DATAE", QDate::currentDate());
    sp.param("TMP_TIPOLANCAMENTO", "");
    sp.param("TMP_TIPOVEICULO", "C");
    sp.param("ID_TABELA", 0);
    sp.param("TMP_VALORPAGO", Moeda());
    chamaProc(c, sp);
    return sp.inteiro("CODIGO");
}

struct Cenario {
    int caixaAberto = 0;
    int veiculo = 1;
    int tabela = 1;
    qint64 proximaPlaca = 0;
    QStringList estacionadas;
    QStringList chegando;
    int dias = 0;
};

// Semeia o banco: cadastros, N lançamentos fechados ao longo de muitos dias e caixas (já na
// história, como a atualização diária os deixa), o caixa aberto com 2.000 fechamentos do dia e
// algumas centenas de veículos no pátio.
Cenario semeia(Conexao& c, const QString& nome, const QString& senha, qint64 historico)
{
    Cenario s;
    QElapsedTimer relogio;
    relogio.start();
    const QDate hoje = QDate::currentDate();
    for (int i = 1; i <= 200; ++i)
        c.executa("INSERT INTO VEICULOS (ID_VEICULO, VEI_NOME, VEI_TIPO) VALUES (?, ?, ?)",
                  {i, QStringLiteral("MODELO %1").arg(i), i % 10 == 0 ? "M" : (i % 7 == 0 ? "P" : "C")});
    c.executa("ALTER SEQUENCE GEN_VEICULO RESTART WITH 1000");
    for (int t = 1; t <= 3; ++t) {
        c.executa("INSERT INTO TABELA_COBRANCA (ID_TABELA, TAB_DESCRICAO, TAB_COBRANCA) VALUES (?, ?, 'S')",
                  {t, QStringLiteral("TABELA %1").arg(t)});
        int faixa = 0;
        for (const char* tipo : {"C", "M", "P"})
            for (int h = 0; h < 12; ++h)
                c.executa("INSERT INTO VALORES_HORAS (ID_HORA, VEI_TIPO, ID_TABELA, HOR_INICIO, HOR_FIM, HOR_VALOR) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {t * 1000 + faixa++, tipo, t, QStringLiteral("%1:00").arg(h * 2, 2, 10, QChar('0')),
                           QStringLiteral("%1:59").arg(h * 2 + 1, 2, 10, QChar('0')), Moeda::deReais(5 + h * 2)});
    }
    c.executa("ALTER SEQUENCE GEN_TABELA RESTART WITH 100");
    c.executa("ALTER SEQUENCE GEN_HORA RESTART WITH 100000");
    for (int i = 1; i <= 10; ++i)
        c.executa("INSERT INTO CONVENIO (ID_CONVENIO, CONV_NOME, CONV_MINUTOS, ID_TABELA) VALUES (?, ?, 30, ?)",
                  {i, QStringLiteral("CONVENIO %1").arg(i), 1 + i % 3});
    c.executa("ALTER SEQUENCE GEN_CONVENIO RESTART WITH 100");
    // Placas: 0..99.999 circulam na história; mensalistas e procurados ficam em faixas próprias.
    for (int m = 1; m <= 300; ++m) {
        c.executa("INSERT INTO MENSALISTAS (ID_MENSALISTA, MEN_NOME, MEN_ENDERECO, MEN_TELEFONE, MEN_VALOR, "
                  "MEN_DIAVENCTO, MEN_PRIMEIROPAGTO, MEN_SITUACAO, MEN_VAGAS, MEN_TIPO) VALUES (?, ?, 'RUA', '0', ?, 10, ?, ?, 1, 0)",
                  {m, QStringLiteral("MENSALISTA %1").arg(m), Moeda::deReais(150), hoje, m % 5 == 0 ? 1 : 0});
        for (int v = 0; v < (m % 3 == 0 ? 2 : 1); ++v)
            c.executa("INSERT INTO VEICULOS_MENSALISTAS (ID_MENSALISTA, VEI_PLACA, ID_VEICULO, TIPOVEICULO) VALUES (?, ?, ?, 0)",
                      {m, placa(500000 + m * 2 + v), 1 + m % 150});
    }
    for (int p = 0; p < 200; ++p)
        c.executa("INSERT INTO VEICULO_PROCURADO (PLACA, MENSAGEM) VALUES (?, 'ROUBADO')", {placa(600000 + p)});
    c.executa("INSERT INTO USUARIOS (ID_USUARIO, USU_NOME, USU_SENHA) VALUES (900, 'BENCH', 'x')");

    // Um dia de caixa a cada ~700 fechamentos, ao menos 30 dias.
    s.dias = int(std::max<qint64>(30, historico / 700));
    for (int d = 0; d < s.dias; ++d)
        c.executa("INSERT INTO CAIXA (ID_CAIXA, CAI_DATA, CAI_INICIO, CAI_TOTAL, CAI_SITUACAO, ID_USUARO) "
                  "VALUES (?, ?, 100, 0, 'F', 900)",
                  {d + 1, hoje.addDays(d - s.dias)});
    c.transacao().confirma();
    std::mt19937 rng(12345);
    QList<qint64> vistas; // placas que já passaram pelo estacionamento
    {
        // A história em massa: uma transação, um comando preparado, cache grande.
        Piso carga;
        carga.conecta(nome, "SYSDBA", senha, 65536);
        Piso::Cmd ins = carga.prepara(
            "INSERT INTO HIST_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_SITUACAO, "
            "TMP_TIPOVEICULO, TMP_TIPOLANCAMENTO, TMP_VALOR, ID_VEICULO, ID_CAIXAENTRADA, TMP_DATAS, TMP_HORAS, "
            "TMP_VALORSAIDA, TMP_DESCONTO, ID_TABELA, ID_CONVENIO, ID_CAIXA) "
            "VALUES (?, ?, ?, ?, 'F', 'C', ?, 0, ?, ?, ?, ?, ?, 0, 1, ?, ?)");
        // O último modelo de cada placa, como as entradas o deixaram.
        std::unordered_map<qint64, std::pair<qint64, int>> ultimo;
        for (qint64 i = 1; i <= historico; ++i) {
            const int dia = int((i - 1) * s.dias / historico);
            const int minuto = int(rng() % 1200);
            const bool convenio = rng() % 5 == 0;
            const QDate data = hoje.addDays(dia - s.dias);
            const qint64 numPlaca = qint64(rng() % 100000);
            carga.inteiro(ins, 0, i);
            carga.texto(ins, 1, placa(numPlaca).toLatin1());
            carga.data(ins, 2, data);
            carga.texto(ins, 3, QStringLiteral("%1:%2").arg(minuto / 60, 2, 10, QChar('0')).arg(minuto % 60, 2, 10, QChar('0')).toLatin1());
            carga.texto(ins, 4, convenio ? "C" : "A");
            const int modelo = int(1 + rng() % 200);
            ultimo[numPlaca] = {i, modelo};
            carga.inteiro(ins, 5, modelo);
            carga.inteiro(ins, 6, dia + 1);
            carga.data(ins, 7, data);
            carga.texto(ins, 8, QStringLiteral("%1:%2").arg(minuto / 60 + 1, 2, 10, QChar('0')).arg(minuto % 60, 2, 10, QChar('0')).toLatin1());
            carga.inteiro(ins, 9, Moeda::deReais(5 + qint64(rng() % 20)).bruto());
            if (convenio) carga.inteiro(ins, 10, int(1 + rng() % 10));
            else carga.nulo(ins, 10);
            carga.inteiro(ins, 11, dia + 1);
            carga.roda(ins);
        }
        Piso::Cmd pm = carga.prepara("INSERT INTO PLACA_MODELO (PLM_PLACA, ID_VEICULO, ID_LANCAMENTO) VALUES (?, ?, ?)");
        for (const auto& [numPlaca, u] : ultimo) {
            vistas << numPlaca;
            carga.texto(pm, 0, placa(numPlaca).toLatin1());
            carga.inteiro(pm, 1, u.second);
            carga.inteiro(pm, 2, u.first);
            carga.roda(pm);
        }
        carga.confirma();
        ins.s->free(&carga.w);
        pm.s->free(&carga.w);
        carga.fecha();
    }
    c.executa("ALTER SEQUENCE GEN_CAIXA RESTART WITH 100000");
    c.executa(QStringLiteral("ALTER SEQUENCE GEN_LANCAMENTO RESTART WITH %1").arg(historico + 1000));
    c.transacao().confirma();

    // O caixa de hoje, pelo procedimento, com 2.000 fechamentos do dia ainda no pátio do programa.
    ProcedimentoArmazenado sp(c);
    sp.nome("PROC_CAIXA");
    sp.param("COD_USER", 900);
    sp.param("ID_CAIXA", 0);
    sp.param("CAI_DATA", hoje);
    sp.param("CAI_INICIO", Moeda::deReais(100));
    chamaProc(c, sp);
    s.caixaAberto = sp.inteiro("CAI_RET");
    for (int i = 0; i < 2000; ++i) {
        const qint64 id = historico + 2000000 + i;
        c.executa("INSERT INTO TMP_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_SITUACAO, "
                  "TMP_TIPOVEICULO, TMP_TIPOLANCAMENTO, TMP_VALOR, ID_VEICULO, ID_CAIXAENTRADA, TMP_DATAS, TMP_HORAS, "
                  "TMP_VALORSAIDA, TMP_DESCONTO, ID_TABELA, ID_CAIXA) "
                  "VALUES (?, ?, ?, '08:00', 'F', 'C', 'A', 0, 1, ?, ?, '09:00', 7, 0, 1, ?)",
                  {id, placa(qint64(rng() % 100000)), hoje, s.caixaAberto, hoje, s.caixaAberto});
    }
    c.transacao().confirma();
    // Algumas centenas de veículos no pátio agora.
    for (int i = 0; i < 300; ++i) {
        const QString p = placa(700000 + i);
        registraEntrada(c, sp, p, "07:30", 1 + i % 200);
        s.estacionadas << p;
    }
    // Placas que chegam: clientes que voltam, já vistos na história.
    for (int i = 0; i < 1000; ++i) s.chegando << placa(vistas.at(int(rng() % quint32(vistas.size()))));
    s.proximaPlaca = 800000;
    std::fprintf(stderr, "  semeado em %.1f s (%lld na história, %d dias)\n", double(relogio.elapsed()) / 1000.0,
                 static_cast<long long>(historico), s.dias);
    return s;
}

struct Resultado {
    QString op;
    qint64 historico;
    double p50, p99, piso50, piso99;
};

// Roda a operação nossa e a do piso alternadas, cada uma r vezes.
void mede(QList<Resultado>& res, const QString& op, qint64 historico, int r, const std::function<void(int)>& nossa,
          const std::function<void(int)>& piso)
{
    Medida a, b;
    QElapsedTimer t;
    for (int i = 0; i < r; ++i) {
        t.start();
        nossa(i);
        a.soma(agoraUs(t));
        t.start();
        piso(i);
        b.soma(agoraUs(t));
    }
    res << Resultado{op, historico, a.percentil(0.5), a.percentil(0.99), b.percentil(0.5), b.percentil(0.99)};
    const Resultado& x = res.last();
    std::printf("op=%s historico=%lld p50_us=%.0f p99_us=%.0f floor_p50_us=%.0f floor_p99_us=%.0f ratio=%.2f\n",
                qPrintable(op), static_cast<long long>(historico), x.p50, x.p99, x.piso50, x.piso99,
                x.piso50 > 0 ? x.p50 / x.piso50 : 0.0);
    std::fflush(stdout);
}

void rodaTamanho(const Opcoes& o, qint64 historico, QList<Resultado>& res)
{
    QTemporaryDir local;
    const QString pasta = o.servidor.isEmpty() ? local.path() : o.pasta;
    const QString arquivo = QStringLiteral("bench%1.fdb").arg(historico);
    const QString nome = o.servidor.isEmpty() ? QDir(pasta).filePath(arquivo)
                                              : o.servidor + ':' + TDm::ComSeparador(pasta) + arquivo;
    std::fprintf(stderr, "historico=%lld: criando %s\n", static_cast<long long>(historico), qPrintable(nome));
    // Criado pelo código de criação do programa, com escrita forçada, como um estacionamento real.
    CriaBancoCompleto(nome, "SYSDBA", o.senha, "ADMIN", "bench", true);
    escritaForcada(nome, o.senha, false);
    Conexao c;
    c.conecta(nome, "SYSDBA", o.senha);
    Cenario s = semeia(c, nome, o.senha, historico);
    escritaForcada(nome, o.senha, true);
    // A carga sem escrita forçada deixa páginas sujas no sistema; elas vão para o disco antes
    // das medições, senão o primeiro fsync de cada operação pagaria por elas.
    ::sync();
    {
        Consulta fw(c);
        fw.abre("SELECT MON$FORCED_WRITES FW FROM MON$DATABASE");
        if (fw.inteiro("FW") != 1) throw std::runtime_error("escrita forçada não ficou ligada");
        c.transacao().confirma();
    }
    Piso f;
    f.conecta(nome, "SYSDBA", o.senha);

    const int r = o.repeticoes;
    const QDate hoje = QDate::currentDate();

    // Decisão da portaria: os cinco passos do programa para uma placa digitada.
    Consulta q(c);
    ProcedimentoArmazenado sp(c);
    auto decisao = [&](const QString& p) {
        q.abre(sqlAberto, {p});
        q.abre(sqlProcurado, {p});
        q.abre(sqlMensalista, {p});
        sp.nome("PROC_BUSCACADVEICULO");
        sp.param("PLACA", p);
        chamaProc(c, sp, true);
        sp.nome("PROC_BUSCATOTALVEICULOS");
        chamaProc(c, sp, true);
    };
    Piso::Cmd fAberto = f.prepara(sqlAberto), fProcurado = f.prepara(sqlProcurado),
              fMensalista = f.prepara(sqlMensalista), fBusca = f.prepara(sqlBuscaCad), fTotal = f.prepara(sqlTotal);
    f.confirma();
    auto decisaoPiso = [&](const QString& p) {
        const QByteArray b = p.toUtf8();
        if (!f.tra) f.inicia(true);
        f.texto(fAberto, 0, b);
        f.roda(fAberto);
        f.texto(fProcurado, 0, b);
        f.roda(fProcurado);
        f.texto(fMensalista, 0, b);
        f.roda(fMensalista);
        f.texto(fBusca, 0, b);
        f.roda(fBusca);
        f.roda(fTotal);
    };
    // Cache aquecido, como numa portaria em funcionamento: cada placa passa uma vez antes.
    for (const QString& p : s.estacionadas + s.chegando) {
        decisao(p);
        decisaoPiso(p);
    }
    mede(res, "decisao_estacionado", historico, r, [&](int i) { decisao(s.estacionadas.at(i % s.estacionadas.size())); },
         [&](int i) { decisaoPiso(s.estacionadas.at((i + 7) % s.estacionadas.size())); });
    mede(res, "decisao_chegando", historico, r, [&](int i) { decisao(s.chegando.at(i % s.chegando.size())); },
         [&](int i) { decisaoPiso(s.chegando.at((i + 500) % s.chegando.size())); });

    // Entrada: PROC_ABRELANCAMENTOS com a sua confirmação.
    QList<int> nossas, doPiso;
    mede(res, "entrada", historico, r,
         [&](int) { nossas << registraEntrada(c, sp, placa(s.proximaPlaca++), "10:00", 5); },
         [&, fAbre = f.prepara(sqlAbre)](int) mutable {
             f.confirma();
             f.texto(fAbre, 0, placa(s.proximaPlaca++).toUtf8());
             f.texto(fAbre, 1, "10:00");
             f.inteiro(fAbre, 2, 5);
             f.data(fAbre, 3, hoje);
             f.texto(fAbre, 4, "");
             f.texto(fAbre, 5, "C");
             f.inteiro(fAbre, 6, 0);
             f.inteiro(fAbre, 7, 0);
             f.roda(fAbre);
             doPiso << int(f.saidaInteiro(fAbre, 0));
             f.confirma();
         });

    // Fechamento: PROC_FECHALANCAMENTOS com a sua confirmação.
    mede(res, "fechamento", historico, r,
         [&](int i) {
             sp.nome("PROC_FECHALANCAMENTOS");
             sp.param("ID_LANCAMENTO", nossas.at(i));
             sp.param("TMP_HORAS", "11:00");
             sp.param("ID_CAIXA", s.caixaAberto);
             sp.param("TMP_VALOR", Moeda::deReais(9));
             sp.param("TMP_DESCONTO", Moeda());
             sp.param("TMP_TIPOVEICULO", "C");
             sp.param("TMP_TIPOLANCAMENTO", "A");
             sp.param("ID_TABELA", 1);
             sp.param("ID_CONVENIO", 0);
             chamaProc(c, sp);
         },
         [&, fFecha = f.prepara(sqlFecha)](int i) mutable {
             f.confirma();
             f.inteiro(fFecha, 0, doPiso.at(i));
             f.texto(fFecha, 1, "11:00");
             f.inteiro(fFecha, 2, s.caixaAberto);
             f.inteiro(fFecha, 3, 90000);
             f.inteiro(fFecha, 4, 0);
             f.texto(fFecha, 5, "C");
             f.texto(fFecha, 6, "A");
             f.inteiro(fFecha, 7, 1);
             f.inteiro(fFecha, 8, 0);
             f.roda(fFecha);
             f.confirma();
         });

    // Totais do caixa aberto (mais de 2.000 fechamentos).
    mede(res, "consulta_caixa", historico, std::max(20, r / 5),
         [&](int) {
             sp.nome("PROC_CONSULTACAIXA");
             sp.param("CAIXA", s.caixaAberto);
             chamaProc(c, sp, true);
         },
         [&, fCons = f.prepara(sqlConsultaCaixa)](int) mutable {
             if (!f.tra) f.inicia(true);
             f.inteiro(fCons, 0, s.caixaAberto);
             f.roda(fCons);
         });

    // Atualização diária de um dia de fechamentos (~700), repetida com um dia novo a cada vez.
    c.transacao().confirma();
    f.confirma();
    qint64 proximoId = historico + 3000000;
    auto umDia = [&] {
        for (int i = 0; i < 700; ++i)
            c.executa("INSERT INTO TMP_LANCAMENTOS (ID_LANCAMENTO, TMP_PLACA, TMP_DATAE, TMP_HORAE, TMP_SITUACAO, "
                      "TMP_TIPOVEICULO, TMP_TIPOLANCAMENTO, TMP_VALOR, ID_VEICULO, ID_CAIXAENTRADA, TMP_DATAS, TMP_HORAS, "
                      "TMP_VALORSAIDA, TMP_DESCONTO, ID_TABELA, ID_CAIXA) "
                      "VALUES (?, ?, ?, '08:00', 'F', 'C', 'A', 0, 1, ?, ?, '09:00', 7, 0, 1, ?)",
                      {proximoId++, placa(proximoId % 100000), hoje, s.caixaAberto, hoje, s.caixaAberto});
        c.transacao().confirma();
    };
    Medida a, b;
    Piso::Cmd fTransf = f.prepara(sqlTransf);
    f.confirma();
    // O que ficou das medições anteriores sai antes; cada rodada move só um dia.
    sp.nome("PROC_TRANSFLANCAMENTOS");
    chamaProc(c, sp);
    for (int k = 0; k < 7; ++k) {
        QElapsedTimer t;
        umDia();
        t.start();
        sp.nome("PROC_TRANSFLANCAMENTOS");
        chamaProc(c, sp);
        a.soma(agoraUs(t));
        umDia();
        t.start();
        f.roda(fTransf);
        f.confirma();
        b.soma(agoraUs(t));
    }
    res << Resultado{"atualizacao_diaria", historico, a.percentil(0.5), a.percentil(0.99), b.percentil(0.5), b.percentil(0.99)};
    std::printf("op=atualizacao_diaria historico=%lld p50_us=%.0f p99_us=%.0f floor_p50_us=%.0f floor_p99_us=%.0f ratio=%.2f\n",
                static_cast<long long>(historico), res.last().p50, res.last().p99, res.last().piso50, res.last().piso99,
                res.last().p50 / res.last().piso50);
    std::fflush(stdout);

    f.fecha();
    c.desconecta();
    // O banco de medição não fica para trás.
    Conexao apaga;
    apaga.conecta(nome, "SYSDBA", o.senha);
    apaga.apagaBanco();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Opcoes o;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        const QString& x = a.at(i);
        const bool temValor = i + 1 < a.size();
        if (x == "--historico" && temValor) {
            o.historicos.clear();
            for (const QString& n : a.at(++i).split(',')) o.historicos << n.toLongLong();
        } else if (x == "--repeticoes" && temValor) o.repeticoes = a.at(++i).toInt();
        else if (x == "--servidor" && temValor) o.servidor = a.at(++i);
        else if (x == "--senha" && temValor) o.senha = a.at(++i);
        else if (x == "--pasta" && temValor) o.pasta = a.at(++i);
        else {
            std::fprintf(stderr, "uso: quorvane-bench [--historico 1000,1000000] [--repeticoes N] "
                                 "[--servidor HOST[/PORTA] --senha SENHA --pasta PASTA]\n");
            return 2;
        }
    }
    if (!o.servidor.isEmpty() && o.pasta.isEmpty()) {
        std::fprintf(stderr, "--servidor pede --pasta (a pasta do banco no servidor)\n");
        return 2;
    }
    QList<Resultado> res;
    try {
        for (qint64 h : o.historicos) rodaTamanho(o, h, res);
    } catch (const FbException& e) {
        char texto[1024];
        mestre()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        std::fprintf(stderr, "falha: %s\n", texto);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falha: %s\n", e.what());
        return 1;
    }
    // Tabela para pessoas, com a razão entre o maior e o menor histórico.
    std::printf("\n%-22s %10s %9s %9s %9s %7s %9s\n", "operacao", "historico", "p50 us", "p99 us", "piso p50", "razao",
                "x menor");
    for (const Resultado& r : res) {
        double cresc = 0;
        for (const Resultado& m : res)
            if (m.op == r.op && m.historico == o.historicos.first()) cresc = r.p50 / m.p50;
        std::printf("%-22s %10lld %9.0f %9.0f %9.0f %7.2f %9.2f\n", qPrintable(r.op), static_cast<long long>(r.historico),
                    r.p50, r.p99, r.piso50, r.p50 / r.piso50, cresc);
    }
    return 0;
}
