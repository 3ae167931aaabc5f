#include "core/untConfiguracao.h"
#include "core/Dialogos.h"
#include "core/Programa.h"
#include "core/untVariaveis.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QString nomePadrao = QStringLiteral("velmora.INI");

struct Conteudo {
    QStringList linhas;
    QString fimLinha = QStringLiteral("\n");
    bool fimNoFinal = true;
};

bool carrega(const QString& arquivo, Conteudo& c)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bruto = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bruto);
    if (utf8.hasError()) {
        // Arquivo antigo gravado em código de página do Windows.
        QStringDecoder latin(QStringDecoder::Latin1);
        texto = latin.decode(bruto);
    }
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    if (texto.contains(QStringLiteral("\r\n"))) c.fimLinha = QStringLiteral("\r\n");
    c.fimNoFinal = texto.isEmpty() || texto.endsWith('\n');
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.linhas = texto.split('\n');
    if (c.fimNoFinal && !c.linhas.isEmpty()) c.linhas.removeLast();
    return true;
}

bool ehSecao(const QString& linha, QString* nome = nullptr)
{
    const QString t = linha.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']')) return false;
    if (nome) *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Índice da linha da chave dentro da seção, -1 sem ela; inicio/fim delimitam a seção (-1 sem seção).
int procura(const Conteudo& c, const QString& secao, const QString& chave, int& inicio, int& fim)
{
    inicio = fim = -1;
    int achada = -1;
    for (int i = 0; i < c.linhas.size(); ++i) {
        QString nome;
        if (ehSecao(c.linhas.at(i), &nome)) {
            if (inicio >= 0 && fim < 0) fim = i;
            if (inicio < 0 && nome.compare(secao, Qt::CaseInsensitive) == 0) inicio = i;
            continue;
        }
        if (inicio < 0 || fim >= 0 || achada >= 0) continue;
        const QString& l = c.linhas.at(i);
        const int igual = l.indexOf('=');
        if (igual <= 0 || l.trimmed().startsWith(';')) continue;
        if (l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) achada = i;
    }
    if (inicio >= 0 && fim < 0) fim = int(c.linhas.size());
    return achada;
}

void avisoInexistente(const QString& arquivo)
{
    Dialogos::atual().mostra({QStringLiteral("Warning"), Dialogos::Aviso,
                              QStringLiteral("Arquivo Inexistente: ") + "\n" + arquivo, Dialogos::Ok, Dialogos::Ok});
}

} // namespace

QString ArquivoConfiguracao()
{
    const QString dir = Programa::Diretorio();
    const QString nome = ArquivoIni.isEmpty() ? nomePadrao : ArquivoIni;
    if (QFileInfo::exists(dir + nome)) return dir + nome;
    const QStringList achados = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& a : achados)
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return dir + a;
    return dir + nomePadrao;
}

bool LeChaveIni(const QString& arquivo, const QString& secao, const QString& chave, QString& valor, bool& achou)
{
    Conteudo c;
    achou = false;
    if (!carrega(arquivo, c)) return false;
    int ini, fim;
    const int i = procura(c, secao, chave, ini, fim);
    if (i >= 0) {
        const QString& l = c.linhas.at(i);
        valor = l.mid(l.indexOf('=') + 1).trimmed();
        achou = true;
    }
    return true;
}

bool GravaChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    Conteudo c;
    if (!carrega(arquivo, c)) return false;
    int ini, fim;
    const int i = procura(c, secao, chave, ini, fim);
    if (i >= 0) {
        const QString& l = c.linhas.at(i);
        c.linhas[i] = l.left(l.indexOf('=')).trimmed() + '=' + valor;
    } else if (ini >= 0) {
        int pos = fim;
        while (pos - 1 > ini && c.linhas.at(pos - 1).trimmed().isEmpty()) --pos;
        c.linhas.insert(pos, chave + '=' + valor);
    } else {
        if (!c.linhas.isEmpty() && !c.linhas.last().trimmed().isEmpty()) c.linhas << QString();
        c.linhas << '[' + secao + ']' << chave + '=' + valor;
        c.fimNoFinal = true;
    }
    QString texto = c.linhas.join(c.fimLinha);
    if (c.fimNoFinal) texto += c.fimLinha;
    const QFileDevice::Permissions permissoes = QFile::permissions(arquivo);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(texto.toUtf8());
    if (!f.commit()) return false;
    QFile::setPermissions(arquivo, permissoes);
    return true;
}

QString LeIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao)
{
    if (!QFileInfo::exists(arquivo)) {
        avisoInexistente(arquivo);
        return padrao;
    }
    QString valor;
    bool achou = false;
    if (!LeChaveIni(arquivo, secao, chave, valor, achou) || !achou) return padrao;
    return valor;
}

void GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    if (!QFileInfo::exists(arquivo)) {
        avisoInexistente(arquivo);
        return;
    }
    if (!GravaChaveIni(arquivo, secao, chave, valor))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}

void LeConfig(const QString& secao, const QString& chave, const QString& padrao, QString& destino)
{
    const QString arquivo = ArquivoConfiguracao();
    if (!QFileInfo::exists(arquivo)) return;
    QString valor;
    bool achou = false;
    if (!LeChaveIni(arquivo, secao, chave, valor, achou)) return;
    destino = achou ? valor : padrao;
}

void GravaConfig(const QString& secao, const QString& chave, const QString& valor)
{
    const QString arquivo = ArquivoConfiguracao();
    if (!QFileInfo::exists(arquivo)) return;
    if (!GravaChaveIni(arquivo, secao, chave, valor))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}
