// A conferência depois de uma queda tem de recusar o que está errado: um banco e um diário feitos pela
// estação, depois estragados de um jeito de cada vez (no diário ou no banco), e a conferência roda.
#include "core/BancoFirebird.h"
#include "core/MotorEmbarcado.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one station run: the exit code, or -1 when the process timed out or did not exit
// normally, plus the merged output that the rows search for the expected message.
struct Execucao {
    int codigo = -1;
    QString texto;
};

// A estação num processo próprio; passado o prazo, é encerrada pelo seu número.
Execucao estacao(const QStringList& args)
{
    QProcess p;
    // The station executable is looked up in the same folder as this test binary, so both have to
    // be built into one directory.
    p.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/estacao_confiabilidade"));
    p.setArguments(args);
    // Merged channels let the expected text be found whether the station prints it on standard
    // output or on standard error.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // Two minutes (120000 ms) per run; on timeout the process is killed and reaped so it does not
    // outlive the test, and the code -1 can never equal the 0 or 1 a row expects.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("estação sem resposta: ") + args.join(QChar(' '))};
    }
    // A crash reports NormalExit false, so it also maps to -1 instead of whatever exit code the
    // crashed process happened to leave.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

// initTestCase builds one database and one journal through the station, once. Each data row then
// copies that database, edits the copy or its journal in one way, runs "confere-queda" on the pair
// and checks the exit code and the output.
class TesteConferencia : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;
    // Paths of the untouched database and journal inside the temporary folder; linhasModelo holds
    // the journal's lines so every row starts from the same text.
    QString modelo, diarioModelo;
    QStringList linhasModelo;
    // {E} placa, {S} código da saída, {C} número do crédito, {F} caixa fechado,
    // {M} placa e {m} número da transferência para a conta do mensalista
    QHash<QString, QString> marcas;
    QHash<QString, qint64> primeira; // tipo -> número da primeira operação confirmada

    // Replaces every marker found in the text with its value from marcas, which initTestCase
    // fills, so SQL and expected messages name the real plate, code or operation number of the
    // database.
    QString troca(QString s) const
    {
        for (auto it = marcas.cbegin(); it != marcas.cend(); ++it) s.replace(it.key(), it.value());
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        // Both model files live in the QTemporaryDir, which deletes them together with every
        // per-row copy when the test object is destroyed.
        modelo = pasta.filePath(QStringLiteral("modelo.fdb"));
        diarioModelo = pasta.filePath(QStringLiteral("modelo.diario"));
        Execucao r = estacao({QStringLiteral("cria"), modelo});
        QVERIFY2(r.codigo == 0, qPrintable(r.texto));
        // The "queda" run writes the journal next to the database; the extra arguments 4242 and
        // 150 are passed to it unchanged.
        r = estacao({QStringLiteral("queda"), modelo, diarioModelo, QStringLiteral("4242"), QStringLiteral("150")});
        QVERIFY2(r.codigo == 0, qPrintable(r.texto));
        QFile f(diarioModelo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the final newline, so every entry is a real
        // journal line.
        linhasModelo = QString::fromUtf8(f.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
        // A primeira operação confirmada de cada tipo (sem queda, todas foram confirmadas).
        for (const QString& l : linhasModelo) {
            // Fields as this loop reads them: c[0] is the record kind ("I" or "K"), c[1] the
            // operation number, c[2] the type and c[3] the first value; for "I 90000 C 1 12345"
            // the number is 90000 and the type is C.
            const QStringList c = l.split(QChar(' '));
            // Only the first "I" line of each type counts; "K" lines and later operations of a
            // type already seen are skipped.
            if (c[0] != QLatin1String("I") || primeira.contains(c[2])) continue;
            primeira.insert(c[2], c[1].toLongLong());
            if (c[2] == QLatin1String("E")) marcas.insert(QStringLiteral("{E}"), c[3]);
            if (c[2] == QLatin1String("S")) marcas.insert(QStringLiteral("{S}"), c[3]);
            // For credits the marker takes the operation number c[1], not a field, because the
            // database stores it in the description as "CRED-" plus that number.
            if (c[2] == QLatin1String("C")) marcas.insert(QStringLiteral("{C}"), c[1]);
            if (c[2] == QLatin1String("F")) marcas.insert(QStringLiteral("{F}"), c[3]);
            if (c[2] == QLatin1String("M")) {
                marcas.insert(QStringLiteral("{M}"), c[3]);
                marcas.insert(QStringLiteral("{m}"), c[1]);
            }
        }
        // Each of the eight types must appear once, otherwise a row would remove a line that does
        // not exist or leave a marker unreplaced in its SQL.
        for (const char* tipo : {"E", "S", "C", "P", "M", "T", "F", "A"})
            QVERIFY2(primeira.contains(QLatin1String(tipo)), tipo);
    }

    void recusaBancoOuDiarioErrado_data()
    {
        // Tipo cuja primeira operação sai do diário ("K tipo": só a confirmação sai, ficou em andamento).
        QTest::addColumn<QString>("tiraDoDiario");
        QTest::addColumn<QString>("poeNoDiario");   // linhas acrescentadas ao diário
        QTest::addColumn<QString>("sql");           // comandos no banco, separados por ';'
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("esperado");

        // The untouched copy must pass with code 0 and the success text "conferidas ".
        QTest::newRow("íntegro") << "" << "" << "" << 0 << "conferidas ";
        // An "I" line with no matching "K" is an operation still in progress, so its absence from
        // the database is accepted.
        QTest::newRow("em andamento e ausente") << "" << "I 90000 C 1 500" << "" << 0 << "conferidas ";
        // The same line followed by its "K" is confirmed, so the same absence must now be refused
        // with code 1.
        QTest::newRow("crédito confirmado que o banco não tem")
            << "" << "I 90000 C 1 12345\nK 90000" << "" << 1
            << "FALHA: operação 90000 (C 1 12345) confirmada no diário e ausente do banco";
        // The entry is deleted from both TMP_LANCAMENTOS and HIST_LANCAMENTOS; only the start of
        // the report line is checked, "(E " followed by the plate.
        QTest::newRow("entrada confirmada que sumiu do banco")
            << "" << ""
            << "DELETE FROM TMP_LANCAMENTOS WHERE TMP_PLACA = '{E}'; DELETE FROM HIST_LANCAMENTOS WHERE TMP_PLACA = '{E}'" << 1
            << "(E {E} 1 ";
        // Removing both journal lines of the first entry leaves a database row that the journal
        // does not account for.
        QTest::newRow("entrada que o diário não tem") << "E" << "" << "" << 1 << "entradas no banco, ";
        QTest::newRow("saída fechada sem o caixa")
            << "" << ""
            << "UPDATE TMP_LANCAMENTOS SET ID_CAIXA = NULL WHERE ID_LANCAMENTO = {S}; "
               "UPDATE HIST_LANCAMENTOS SET ID_CAIXA = NULL WHERE ID_LANCAMENTO = {S}" << 1
            << "FALHA: saída fechada sem o lançamento no caixa";
        QTest::newRow("crédito com outro valor")
            << "" << "" << "UPDATE CREDITOCAIXA SET CRE_VALOR = CRE_VALOR + 1 WHERE CRE_DESCRICAO = 'CRED-{C}'" << 1
            << "FALHA: crédito {C} com valor ou caixa diferente do diário";
        // The duplicate row is copied from the original with the id -1, so only the count of rows
        // with that description changes.
        QTest::newRow("crédito gravado duas vezes")
            << "" << ""
            << "INSERT INTO CREDITOCAIXA (ID_CREDITO, ID_CAIXA, CRE_VALOR, CRE_DESCRICAO) "
               "SELECT -1, ID_CAIXA, CRE_VALOR, CRE_DESCRICAO FROM CREDITOCAIXA WHERE CRE_DESCRICAO = 'CRED-{C}'" << 1
            << "FALHA: crédito {C} gravado 2 vezes";
        QTest::newRow("transferência sem o registro na conta")
            << "" << "" << "DELETE FROM OUTROSLANCAMENTOS WHERE OUT_PLACA = '{M}'" << 1
            << "FALHA: transferência {m} pela metade: entrada sem o registro na conta";
        QTest::newRow("registro na conta sem a entrada")
            << "" << "" << "DELETE FROM TMP_LANCAMENTOS WHERE TMP_PLACA = '{M}'" << 1
            << "FALHA: transferência {m} pela metade: registro na conta sem a entrada";
        // "K M" removes only the confirmation, so the transfer is in progress; half of it in the
        // database is still refused.
        QTest::newRow("transferência em andamento pela metade")
            << "K M" << "" << "DELETE FROM OUTROSLANCAMENTOS WHERE OUT_PLACA = '{M}'" << 1
            << "FALHA: transferência {m} pela metade: entrada sem o registro na conta";
        // An in-progress transfer with neither half in the database is accepted, like the absent
        // credit above.
        QTest::newRow("transferência em andamento que não chegou")
            << "K M" << ""
            << "DELETE FROM OUTROSLANCAMENTOS WHERE OUT_PLACA = '{M}'; DELETE FROM TMP_LANCAMENTOS WHERE TMP_PLACA = '{M}'" << 0
            << "conferidas ";
        // The copied account record differs from the original only by the id -1, giving two
        // records for one transfer.
        QTest::newRow("transferência registrada duas vezes na conta")
            << "" << ""
            << "INSERT INTO OUTROSLANCAMENTOS (ID_OUTROLANCAMENTO, OUT_DATA, OUT_PLACA, OUT_TIPOLANC, OUT_VALOR, ID_MENSALISTA, "
               "ID_CAIXA, ID_VEICULO) SELECT -1, OUT_DATA, OUT_PLACA, OUT_TIPOLANC, OUT_VALOR, ID_MENSALISTA, ID_CAIXA, ID_VEICULO "
               "FROM OUTROSLANCAMENTOS WHERE OUT_PLACA = '{M}'" << 1
            << "FALHA: transferência {m} registrada 2 vezes na conta";
        QTest::newRow("total do caixa fechado mudou depois")
            << "" << "" << "UPDATE CAIXA SET CAI_TOTAL = CAI_TOTAL + 1 WHERE ID_CAIXA = {F}" << 1
            << "FALHA: caixa {F} fechado com total";
    }

    // Builds the row's own database and journal, applies the journal edit and then the SQL, and
    // checks what "confere-queda" prints and returns.
    void recusaBancoOuDiarioErrado()
    {
        QFETCH(QString, tiraDoDiario);
        QFETCH(QString, poeNoDiario);
        QFETCH(QString, sql);
        QFETCH(int, codigo);
        QFETCH(QString, esperado);
        // The data tag has spaces and accents; its hash, written as a number, gives each row a
        // plain file name inside the shared folder.
        const QString nome = QString::number(qHash(QString::fromUtf8(QTest::currentDataTag())));
        const QString banco = pasta.filePath(nome + QStringLiteral(".fdb"));
        const QString diario = pasta.filePath(nome + QStringLiteral(".diario"));
        // QFile::copy does not overwrite, so a file left with the same name would make this check
        // fail.
        QVERIFY(QFile::copy(modelo, banco));

        QStringList linhas = linhasModelo;
        if (!tiraDoDiario.isEmpty()) {
            const bool soConfirmacao = tiraDoDiario.startsWith(QLatin1String("K "));
            // The last word of the column is the type ("E" from "E", "M" from "K M"), and primeira
            // gives the operation number to remove.
            const QString seq = QString::number(primeira.value(tiraDoDiario.section(QChar(' '), -1)));
            const qsizetype antes = linhas.size();
            linhas.removeIf([&](const QString& l) {
                // The second field of a line is its operation number; in confirmation-only mode
                // just the "K" line with that number goes.
                return l.section(QChar(' '), 1, 1) == seq && (!soConfirmacao || l.startsWith(QChar('K')));
            });
            // Confirms the model journal had exactly one "I" and one "K" for that operation, so
            // the row really removed what it names.
            QCOMPARE(linhas.size(), antes - (soConfirmacao ? 1 : 2));
        }
        // A row may add several lines at once, separated by "\n", as in the confirmed credit row.
        if (!poeNoDiario.isEmpty()) linhas += poeNoDiario.split(QChar('\n'));
        QFile f(diario);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The rewritten journal ends with a newline, like the one the station writes.
        f.write((linhas.join(QChar('\n')) + QChar('\n')).toUtf8());
        f.close();

        if (!sql.isEmpty()) {
            // The SQL runs directly in the copied file through the embedded engine, as SYSDBA with
            // an empty password.
            PreparaFirebirdEmbarcado();
            Conexao c;
            c.conecta(banco, QStringLiteral("SYSDBA"), QString());
            // Markers are replaced before splitting on ';', and each command is trimmed of the
            // blanks around the separator.
            for (const QString& comando : troca(sql).split(QChar(';'))) c.executa(comando.trimmed());
            // All commands of the row are committed together and the connection is closed before
            // the station opens the same file.
            c.transacao().confirma();
            c.desconecta();
        }

        const Execucao r = estacao({QStringLiteral("confere-queda"), banco, diario});
        // The text is checked before the code, and both failures print the whole station output.
        QVERIFY2(r.texto.contains(troca(esperado)), qPrintable(r.texto));
        QVERIFY2(r.codigo == codigo, qPrintable(r.texto));
    }
};

// A GUI-less application object still exists, which applicationDirPath in estacao needs.
QTEST_GUILESS_MAIN(TesteConferencia)
#include "tst_conferencia.moc"
