// O arquivo de configuração estragado ou hostil: o início dá uma mensagem clara ou usa o
// padrão, nunca cai; a tela da empresa grava o texto como o campo mostra ou recusa sem mudar nada.
#include "Suporte.h"
#include "Telas.h"
#include "UsuariosTeste.h"
#include "tst_hostil_textos.h"
#include "core/untConfiguracao.h"
#include "core/untDm.h"
#include "core/untVariaveis.h"
#include "database/CriaBanco.h"
#include "mainwindow/untFrmSplash.h"
#include "mainwindow/untInicio.h"
#include "mainwindow/untPrincipal.h"
#include "printing/untFrmConfiguracao.h"
#include <QClipboard>
#include <QFile>
#include <QMap>
#include <QGuiApplication>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// Section name every read and write of this file uses.
const QString secao = QStringLiteral("Configuracoes");

// A file that loads: every line ends in CRLF, PathDB comes from the argument, and every key line
// follows a CRLF, which comChave needs to find it.
QByteArray iniValido(const QString& pathDB)
{
    return QStringLiteral("[Configuracoes]\r\nServidor=\r\nPathDB=%1\r\nUsuario=SYSDBA\r\nSenha=\r\n"
                          "AjusteBobina=0\r\nCarencia=0\r\nTabelaPadrao=0\r\nVagasCarro=1\r\nVagasMoto=1\r\n"
                          "VagasPickup=1\r\n")
        .arg(pathDB)
        .toUtf8();
}

// Troca (ou acrescenta) a linha da chave no texto do arquivo.
QByteArray comChave(QByteArray ini, const QByteArray& chave, const QByteArray& valor)
{
    // The search includes the CRLF before the key and the "=" after it, so a key whose name ends
    // another key's name does not match; for "Senha" in iniValido it finds "\r\nSenha=", and fim
    // is the CRLF ending that value.
    const qsizetype i = ini.indexOf("\r\n" + chave + '=');
    // An absent key is appended as a new last line, which relies on the text ending in CRLF, as
    // iniValido's does.
    if (i < 0) return ini + chave + '=' + valor + "\r\n";
    const qsizetype fim = ini.indexOf("\r\n", i + 2);
    // Keeps everything up to and including the CRLF before the key, writes the new line, then the
    // rest from the CRLF that ended the old value.
    return ini.left(i + 2) + chave + '=' + valor + ini.mid(fim);
}

QByteArray binario(qsizetype tamanho)
{
    QByteArray b(tamanho, Qt::Uninitialized);
    // The fixed seed 17 gives the same bytes on every run for the same size, so a failing row can
    // be reproduced.
    QRandomGenerator gerador(17);
    // Any of the 256 byte values can appear, including NUL, CR and LF, so the data has no reliable
    // line or section structure.
    for (qsizetype i = 0; i < tamanho; ++i) b[i] = char(gerador.bounded(256));
    return b;
}

void grava(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    // A failing check inside this helper marks the test as failed but only returns from the
    // helper, so the caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened reads as empty, so it compares equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// All three tests use the same "velmora.INI" in the test folder; tentados counts attempts per area
// and cleanupTestCase prints the counts.
class TesteHostilIni : public TesteBase {
    Q_OBJECT
private slots:
    void inicioComArquivoHostil_data();
    void inicioComArquivoHostil();
    void gravaEmArquivoBinarioMantemOsBytes();
    void telaDaEmpresa_data();
    void telaDaEmpresa();
    void cleanupTestCase();

private:
    QMap<QString, int> tentados;
};

void TesteHostilIni::inicioComArquivoHostil_data()
{
    // conteudo: o arquivo inteiro, com %1 no lugar da pasta do banco; nulo = sem arquivo.
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("carrega");
    QTest::addColumn<QString>("mensagem"); // parte da última mensagem mostrada

    // The "%1" passed as PathDB stays literal in the bytes and is replaced by the real folder when
    // the row runs.
    const QByteArray base = iniValido(QStringLiteral("%1"));
    // 1 MB is 1 << 20 = 1048576 bytes of 'X'.
    const QByteArray mega(1 << 20, 'X');
    const QString semInteiro = QStringLiteral("NÃO TEM UM NÚMERO INTEIRO VÁLIDO.");
    QTest::newRow("texto de 1 MB no nome da empresa") << comChave(base, "EmpNome", mega) << true << QString();
    QTest::newRow("texto de 1 MB numa mensagem do recibo") << comChave(base, "Msg7", mega) << true << QString();
    // Os valores da conexão que o banco não aceitaria são recusados antes dele, com o nome da chave.
    auto longo = [](const char* chave, int maximo) {
        return QStringLiteral("O VALOR DA CHAVE \"%1\" DO ARQUIVO DE CONFIGURAÇÃO %2 É LONGO DEMAIS (MÁXIMO %3 CARACTERES")
            .arg(QString::fromLatin1(chave), QStringLiteral("%1"), QString::number(maximo));
    };
    auto controle = [](const char* chave) {
        return QStringLiteral("O VALOR DA CHAVE \"%1\" DO ARQUIVO DE CONFIGURAÇÃO %2 TEM CARACTERES DE CONTROLE")
            .arg(QString::fromLatin1(chave), QStringLiteral("%1"));
    };
    // The "segredo" prefix lets the last check of the test make sure no message shows the
    // password.
    const QByteArray senhaMega = "segredo" + mega;
    QTest::newRow("texto de 1 MB no servidor") << comChave(base, "Servidor", mega) << false << longo("Servidor", 255);
    QTest::newRow("texto de 1 MB na senha") << comChave(base, "Senha", senhaMega) << false << longo("Senha", 255);
    QTest::newRow("texto de 1 MB no usuário") << comChave(base, "Usuario", mega) << false << longo("Usuario", 31);
    QTest::newRow("texto de 1 MB na pasta do banco") << comChave(base, "PathDB", mega) << false << longo("PathDB", 240);
    QTest::newRow("servidor de 256") << comChave(base, "Servidor", QByteArray(256, 's')) << false << longo("Servidor", 255);
    QTest::newRow("usuário de 32") << comChave(base, "Usuario", QByteArray(32, 'U')) << false << longo("Usuario", 31);
    // A senha vai em UTF-8: 255 bytes passam; 132 letras, 125 delas acentuadas (257 bytes), não.
    QTest::newRow("senha de 255") << comChave(base, "Senha", "segredo" + QByteArray(248, 'x')) << true << QString();
    // 7 plain letters plus 125 letters of two UTF-8 bytes each make 7 + 250 = 257 bytes in 132
    // characters, so the limit is counted in bytes.
    QTest::newRow("senha de 132 com acentos")
        << comChave(base, "Senha", "segredo" + QString(125, QChar(0xE9)).toUtf8()) << false << longo("Senha", 255);
    // The explicit length 9 keeps the NUL and the "x" after it inside the value.
    QTest::newRow("NUL na senha") << comChave(base, "Senha", QByteArray("segredo\0x", 9)) << false << controle("Senha");
    QTest::newRow("quebra de linha no usuário")
        << comChave(base, "Usuario", QByteArray("SYS\rDBA")) << false << controle("Usuario");
    QTest::newRow("tabulação no servidor") << comChave(base, "Servidor", QByteArray("local\thost")) << false << controle("Servidor");
    // The character is written as two UTF-8 bytes after the folder, so the path itself stays valid
    // apart from that character.
    QTest::newRow("controle de 8 bits na pasta")
        << comChave(base, "PathDB", QByteArray("%1") + QString(QChar(0x85)).toUtf8() + "sub/") << false << controle("PathDB");
    // Thirty nines are larger than any 64-bit integer, so the value cannot be read as an integer.
    QTest::newRow("número de 30 dígitos") << comChave(base, "VagasCarro", QByteArray(30, '9')) << false << semInteiro;
    QTest::newRow("número com controle") << comChave(base, "Carencia", QByteArray("1\x01", 2)) << false << semInteiro;
    // 64 KiB of random bytes holds no readable section, so it fails like an empty file, with the
    // integer message.
    QTest::newRow("arquivo binário") << binario(64 * 1024) << false << semInteiro;
    // The valid keys after 4 KiB of garbage are still found, and loading succeeds.
    QTest::newRow("binário com as chaves no fim") << binario(4096) + "\r\n" + base << true << QString();
    QTest::newRow("sem a seção") << QByteArray(base).replace("[Configuracoes]", "[Outra]") << false << semInteiro;
    QTest::newRow("seção sem fechar") << QByteArray(base).replace("[Configuracoes]", "[Configuracoes") << false << semInteiro;
    // An empty but non-null array writes an empty file; the null array in the last row writes no
    // file at all.
    QTest::newRow("arquivo vazio") << QByteArray("") << false << semInteiro;
    // A NUL inside the company name does not stop loading, unlike a NUL in a connection value.
    QTest::newRow("NUL no nome da empresa") << comChave(base, "EmpNome", QByteArray("A\0B", 3)) << true << QString();
    QTest::newRow("sem arquivo") << QByteArray() << false << semInteiro;
}

void TesteHostilIni::inicioComArquivoHostil()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, carrega);
    QFETCH(QString, mensagem);
    // A full structure with an administrator and an open cashier is created, then disconnected, so
    // the connection has to be made again from the file.
    conectaDm(CriaEstrutura);
    AbreCaixaTeste(CriaUsuarioTeste(QStringLiteral("ADMIN"), QStringLiteral("senha")));
    Dm->ibDataBase.desconecta();
    const QString arquivo = caminho(QStringLiteral("velmora.INI"));
    // Nothing is written for a null row; otherwise the folder, in the local 8-bit file name
    // encoding and ending in '/', replaces each "%1".
    if (!conteudo.isNull()) grava(arquivo, QByteArray(conteudo).replace("%1", QFile::encodeName(pasta->path() + '/')));
    mensagem.replace(QStringLiteral("%1"), arquivo);

    TfrmSplash splash;
    // CarregaSistema returns the main window or null; unique_ptr deletes the window at the end of
    // the row.
    std::unique_ptr<TfrmPrincipal> principal(CarregaSistema(splash, *Dm, 0));
    tentados[QStringLiteral("arquivo de configuração no início")]++;
    // Loading and the database connection must both match the row: either the window and a
    // connection, or neither.
    QCOMPARE(bool(principal), carrega);
    QCOMPARE(Dm->ibDataBase.conectada(), carrega);
    if (carrega) {
        QVERIFY2(dialogos->mostradas.isEmpty(), qPrintable(dialogos->confere()));
        // O texto do arquivo chega inteiro à memória.
        QByteArray valor;
        // After a load, the EmpNome and Msg7 globals must equal what LeChaveIni reads back from
        // the file, so even the 1 MB texts arrive whole.
        for (const QByteArray& chave : {QByteArray("EmpNome"), QByteArray("Msg7")}) {
            QString lido;
            bool achou = false;
            QVERIFY(LeChaveIni(arquivo, secao, QString::fromLatin1(chave), lido, achou));
            QCOMPARE(chave == "EmpNome" ? EmpNome : Msg7, lido);
        }
    } else {
        // Uma mensagem para o operador antes do fim.
        QVERIFY(!dialogos->mostradas.isEmpty());
        // The last message must contain the expected text; a failure prints only its first 300
        // characters.
        QVERIFY2(dialogos->mostradas.last().texto.contains(mensagem), qPrintable(dialogos->mostradas.last().texto.left(300)));
    }
    // A senha não aparece em mensagem nenhuma.
    for (const auto& m : dialogos->mostradas) QVERIFY2(!m.texto.contains(QStringLiteral("segredo")), qPrintable(m.texto.left(300)));
    // Messages shown during the row were expected, so the recorded problems are cleared before the
    // next row.
    dialogos->problemas.clear();
}

void TesteHostilIni::gravaEmArquivoBinarioMantemOsBytes()
{
    // Um arquivo que não é texto é lido como Windows-1252: gravar uma chave não muda um byte do resto.
    const QString arquivo = caminho(QStringLiteral("velmora.INI"));
    const QByteArray original = binario(4096);
    grava(arquivo, original);
    // The accented letters and quotes all exist in Windows-1252, so this write is accepted.
    GravaIni(arquivo, secao, QStringLiteral("EmpNome"), QStringLiteral("PARK 'X' ÇÃ"));
    const QByteArray depois = le(arquivo);
    // The 4096 original bytes must stay as the start of the file, whatever the write added after
    // them.
    QVERIFY(depois.startsWith(original));
    QCOMPARE(LeIni(arquivo, secao, QStringLiteral("EmpNome"), QString()), QStringLiteral("PARK 'X' ÇÃ"));
    // Emoji não existe em Windows-1252: recusado com mensagem, o arquivo fica como estava.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, GravaIni(arquivo, secao, QStringLiteral("EmpNome"), QStringLiteral("🚗")));
    // The refused write leaves the file exactly as it was after the accepted one.
    QCOMPARE(le(arquivo), depois);
}

void TesteHostilIni::telaDaEmpresa_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    // One row per field and hostile text, named "field | text", with the key the field is stored
    // under.
    for (const auto& [campo, chave] : {std::pair{"txtEmpresa", "EmpNome"}, std::pair{"txtMsg7", "Msg7"}})
        for (const TextoHostil& h : TextosHostis())
            QTest::addRow("%s | %s", campo, h.nome) << QString::fromLatin1(campo) << QString::fromLatin1(chave) << h.valor;
}

void TesteHostilIni::telaDaEmpresa()
{
    QFETCH(QString, campo);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    const QString arquivo = caminho(QStringLiteral("velmora.INI"));
    // Both keys start as "ANTES", so a refusal can be seen in the file bytes and in memory.
    grava(arquivo, iniValido(QStringLiteral("/x/")) + "EmpNome=ANTES\r\nMsg7=ANTES\r\n");
    const QByteArray antes = le(arquivo);

    QString mostrado;
    // The handler runs when AbreDadosEmpresa opens its modal screen; the text is pasted with
    // Ctrl+V so the field's own filtering applies, and the shown text is captured before saving.
    naProximaTela(NaTela([&](QDialog* tela) {
        auto* w = Controle<QLineEdit>(tela, campo.toLatin1().constData());
        w->selectAll();
        QGuiApplication::clipboard()->setText(valor);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        mostrado = w->text();
        Controle<QPushButton>(tela, "btnSalvar")->click();
    }));
    AbreDadosEmpresa();
    tentados[QStringLiteral("dados da empresa: ") + campo]++;

    QVERIFY(!dialogos->mostradas.isEmpty());
    const QString emMemoria = chave == QLatin1String("EmpNome") ? EmpNome : Msg7;
    // Only this exact message counts as a save; any other last message is treated as a refusal.
    if (dialogos->mostradas.last().texto == QLatin1String("DADOS SALVOS COM SUCESSO.")) {
        // O arquivo guarda os valores sem os brancos das pontas, e é isso que o próximo início lê.
        QCOMPARE(LeIni(arquivo, secao, chave, QString()), mostrado.trimmed());
        QCOMPARE(emMemoria, mostrado);
    } else {
        // Recusado: uma mensagem, o arquivo e a memória como estavam.
        QCOMPARE(le(arquivo), antes);
        // Memory may equal the shown text only when it shows "ANTES", which is the old value
        // anyway.
        QVERIFY2(emMemoria != mostrado || mostrado == QLatin1String("ANTES"), "a memória ficou com o valor recusado");
    }
    dialogos->problemas.clear();
}

void TesteHostilIni::cleanupTestCase()
{
    // Prints how many times each area was tried.
    MostraTentados(tentados);
}

QObject* novoTesteHostilIni()
{
    // Called by main, which passes the new object to RodaTestes.
    return new TesteHostilIni;
}

#include "tst_hostil_ini.moc"
