#include "core/Programa.h"
#include "Suporte.h"
#include "core/untConfiguracao.h"
#include <QFile>

namespace {
void grava(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
const QByteArray exemplo = "; comentario\r\n[Configuracoes]\r\nServidor = localhost \r\nSKINATIVO=\r\nEmpNome=Estacionamento São João\r\n\r\n[Outra]\r\nChave=1\r\n";
}

class TesteConfiguracao : public TesteBase {
    Q_OBJECT
private slots:
    void leitura_data();
    void leitura();
    void arquivoAusente();
    void gravaPreservaOutrasLinhas();
    void gravaChaveNova();
    void gravaSecaoNova();
    void configAoLadoDoExecutavel();
    void configSemArquivo();
};

void TesteConfiguracao::leitura_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("aparado") << "Servidor" << "" << "localhost";
    QTest::newRow("caixa da chave") << "servidor" << "" << "localhost";
    QTest::newRow("presente vazia") << "SkinAtivo" << "S" << "";
    QTest::newRow("ausente") << "PortaImp" << "S" << "S";
    QTest::newRow("acentos") << "EmpNome" << "" << "Estacionamento São João";
    QTest::newRow("outra seção não vale") << "Chave" << "x" << "x";
}

void TesteConfiguracao::leitura()
{
    QFETCH(QString, chave);
    QFETCH(QString, padrao);
    QFETCH(QString, esperado);
    const QString arq = caminho("velmora.INI");
    grava(arq, exemplo);
    QCOMPARE(LeIni(arq, "Configuracoes", chave, padrao), esperado);
}

void TesteConfiguracao::arquivoAusente()
{
    const QString arq = caminho("nao-existe.ini");
    dialogos->espera("Arquivo Inexistente: \n" + arq);
    QCOMPARE(LeIni(arq, "Configuracoes", "Servidor", "padrão"), QString("padrão"));
    dialogos->espera("Arquivo Inexistente: \n" + arq);
    GravaIni(arq, "Configuracoes", "CorFundo", "clBlue");
    QVERIFY(!QFile::exists(arq));
    QCOMPARE(dialogos->mostradas.last().titulo, QString("Warning"));
}

void TesteConfiguracao::gravaPreservaOutrasLinhas()
{
    const QString arq = caminho("velmora.INI");
    grava(arq, exemplo);
    GravaIni(arq, "configuracoes", "EMPNOME", "Outro Nome");
    QByteArray esperado = exemplo;
    esperado.replace("EmpNome=Estacionamento São João", "EmpNome=Outro Nome");
    QCOMPARE(le(arq), esperado);
}

void TesteConfiguracao::gravaChaveNova()
{
    const QString arq = caminho("velmora.INI");
    grava(arq, exemplo);
    GravaIni(arq, "Configuracoes", "CorFundo", "$00A49F75");
    QByteArray esperado = exemplo;
    esperado.replace("João\r\n", "João\r\nCorFundo=$00A49F75\r\n");
    QCOMPARE(le(arq), esperado);
    QCOMPARE(LeIni(arq, "Configuracoes", "corfundo", ""), QString("$00A49F75"));
}

void TesteConfiguracao::gravaSecaoNova()
{
    const QString arq = caminho("velmora.INI");
    grava(arq, "[Outra]\nChave=1\n");
    GravaIni(arq, "Configuracoes", "AjusteBobina", "3");
    QCOMPARE(le(arq), QByteArray("[Outra]\nChave=1\n\n[Configuracoes]\nAjusteBobina=3\n"));
}

void TesteConfiguracao::configAoLadoDoExecutavel()
{
    // O nome do arquivo é procurado sem distinção de caixa.
    grava(caminho("VELMORA.ini"), "[Configuracoes]\nCarencia=10\n");
    QString v;
    LeConfig("Configuracoes", "Carencia", "", v);
    QCOMPARE(v, QString("10"));
    LeConfig("Configuracoes", "IMPRIMERECIBO", "S", v);
    QCOMPARE(v, QString("S"));
    GravaConfig("Configuracoes", "Carencia", "15");
    LeConfig("Configuracoes", "Carencia", "", v);
    QCOMPARE(v, QString("15"));
}

void TesteConfiguracao::configSemArquivo()
{
    QString v = "anterior";
    LeConfig("Configuracoes", "IMPRIMERECIBO", "S", v);
    QCOMPARE(v, QString("anterior"));
    GravaConfig("Configuracoes", "Carencia", "15");
    QVERIFY(!QFile::exists(caminho("velmora.INI")));
}

QObject* novoTesteConfiguracao() { return new TesteConfiguracao; }
#include "tst_configuracao.moc"
