#include "core/untConfiguracao.h"
#include "core/Dialogos.h"
#include "core/Programa.h"
#include "core/untVariaveis.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString nomePadrao = QStringLiteral("velmora.INI");

// Windows-1252 nas posições 0x80 a 0x9F; as cinco sem caractere ficam com o próprio código
// (como o Windows faz), para que um byte lido volte igual ao gravar.
constexpr char16_t cp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString deWindows1252(const QByteArray& bruto)
{
    QString texto(bruto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        const auto b = static_cast<unsigned char>(bruto.at(i));
        texto[i] = QChar(b >= 0x80 && b <= 0x9F ? cp1252[b - 0x80] : char16_t(b));
    }
    return texto;
}

// false quando algum caractere não existe em Windows-1252.
bool paraWindows1252(const QString& texto, QByteArray& bruto)
{
    bruto.resize(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        int b = -1;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) b = c;
        for (int k = 0; b < 0 && k < 32; ++k)
            if (cp1252[k] == c) b = 0x80 + k;
        if (b < 0) return false;
        bruto[i] = char(b);
    }
    return true;
}

// Linhas do arquivo sem o "\n"; quem termina em "\r\n" guarda o "\r", para voltar igual.
struct Conteudo {
    QByteArray original;
    QStringList linhas;
    bool crlf = false; // fim de linha das linhas novas
    bool fimNoFinal = true;
    bool utf8 = true;
    bool marcaUtf8 = false;
};

bool carrega(const QString& arquivo, Conteudo& c)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    c.original = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(c.original);
    c.utf8 = !utf8.hasError();
    // Arquivo vindo de uma instalação Windows: código de página 1252.
    if (!c.utf8) texto = deWindows1252(c.original);
    // O decodificador já tira a marca do início; ela volta ao gravar.
    c.marcaUtf8 = c.utf8 && c.original.startsWith("\xef\xbb\xbf");
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    c.crlf = texto.contains(QStringLiteral("\r\n"));
    c.fimNoFinal = texto.isEmpty() || texto.endsWith('\n');
    c.linhas = texto.split('\n');
    if (c.fimNoFinal && !c.linhas.isEmpty()) c.linhas.removeLast();
    return true;
}

// Texto do arquivo na codificação em que foi lido; false quando ela não comporta o texto.
bool codifica(const Conteudo& c, QByteArray& bruto)
{
    QString texto = c.linhas.join('\n');
    if (c.fimNoFinal) texto += '\n';
    if (!c.utf8) return paraWindows1252(texto, bruto);
    bruto = (c.marcaUtf8 ? QString(QChar(0xFEFF)) + texto : texto).toUtf8();
    return true;
}

// Grava tudo a partir do início do arquivo.
bool escreveTudo(int fd, const QByteArray& dados)
{
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::pwrite(fd, dados.constData() + feito, size_t(dados.size() - feito), off_t(feito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        feito += n;
    }
    return true;
}

// Troca o arquivo por um novo criado ao lado, já com o dono, o grupo e o modo dele.
// false, sem mexer no arquivo, quando a pasta não aceita arquivo novo ou o dono não pode ser mantido.
bool trocaPorNovo(const QByteArray& alvo, const struct stat& atual, const QByteArray& dados)
{
    const qsizetype barra = alvo.lastIndexOf('/');
    const QByteArray pasta = barra > 0 ? alvo.left(barra) : QByteArray("/");
    QByteArray temporario = pasta + "/." + alvo.mid(barra + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temporario.data());
    if (fd < 0) return false;
    bool ok = ::fchown(fd, atual.st_uid, atual.st_gid) == 0 && ::fchmod(fd, atual.st_mode & 07777) == 0
        && escreveTudo(fd, dados) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporario.constData(), alvo.constData()) == 0;
    if (!ok) {
        ::unlink(temporario.constData());
        return false;
    }
    const int dir = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Regrava o próprio arquivo (pasta sem escrita ou dono alheio). O espaço é reservado antes;
// se a escrita falhar no meio, o conteúdo anterior volta.
bool gravaNoLugar(const QByteArray& alvo, const QByteArray& anterior, const QByteArray& dados)
{
    const int fd = ::open(alvo.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (dados.size() > anterior.size()) {
        const int r = ::posix_fallocate(fd, 0, off_t(dados.size()));
        if (r == ENOSPC || r == EDQUOT || r == EFBIG || r == EIO) {
            ::ftruncate(fd, off_t(anterior.size()));
            ::close(fd);
            return false;
        }
    }
    bool ok = escreveTudo(fd, dados) && ::ftruncate(fd, off_t(dados.size())) == 0 && ::fsync(fd) == 0;
    if (!ok && escreveTudo(fd, anterior)) {
        ::ftruncate(fd, off_t(anterior.size()));
        ::fsync(fd);
    }
    return ::close(fd) == 0 && ok;
}

// Grava o conteúdo mantendo dono, grupo e modo do arquivo (e o próprio arquivo, quando é um link).
bool gravaConteudo(const QString& arquivo, const QByteArray& anterior, const QByteArray& dados)
{
    if (dados == anterior) return true;
    const QString real = QFileInfo(arquivo).canonicalFilePath();
    if (real.isEmpty()) return false;
    const QByteArray alvo = QFile::encodeName(real);
    struct stat atual {};
    if (::stat(alvo.constData(), &atual) != 0) return false;
    // Arquivo com mais de um nome: trocar o arquivo separaria os nomes.
    if (atual.st_nlink == 1 && trocaPorNovo(alvo, atual, dados)) return true;
    return gravaNoLugar(alvo, anterior, dados);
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

namespace {

// Grava a chave; devolve o motivo da falha, vazio quando gravou.
QString gravaChave(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    const QString naoGravou = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
    if (valor.contains('\n') || valor.contains('\r'))
        return naoGravou + QStringLiteral(": o valor de %1 não pode ter quebra de linha.").arg(chave);
    Conteudo c;
    if (!carrega(arquivo, c)) return naoGravou;
    const QString fim = c.crlf ? QStringLiteral("\r") : QString();
    int ini, fimSecao;
    const int i = procura(c, secao, chave, ini, fimSecao);
    if (i >= 0) {
        const QString& l = c.linhas.at(i);
        c.linhas[i] = l.left(l.indexOf('=')).trimmed() + '=' + valor + (l.endsWith('\r') ? QStringLiteral("\r") : QString());
    } else if (ini >= 0) {
        int pos = fimSecao;
        while (pos - 1 > ini && c.linhas.at(pos - 1).trimmed().isEmpty()) --pos;
        if (pos == c.linhas.size() && !c.fimNoFinal) {
            c.linhas.last() += fim;
            c.fimNoFinal = true;
        }
        c.linhas.insert(pos, chave + '=' + valor + fim);
    } else {
        if (!c.fimNoFinal && !c.linhas.isEmpty()) c.linhas.last() += fim;
        if (!c.linhas.isEmpty() && !c.linhas.last().trimmed().isEmpty()) c.linhas << fim;
        c.linhas << '[' + secao + ']' + fim << chave + '=' + valor + fim;
        c.fimNoFinal = true;
    }
    QByteArray dados;
    if (!codifica(c, dados))
        return naoGravou + QStringLiteral(": o valor de %1 tem caracteres que o arquivo não aceita.").arg(chave);
    return gravaConteudo(arquivo, c.original, dados) ? QString() : naoGravou;
}

} // namespace

bool GravaChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    return gravaChave(arquivo, secao, chave, valor).isEmpty();
}

struct LeitorIni::Dados {
    Conteudo conteudo;
};

LeitorIni::LeitorIni(const QString& nome) : arquivo(nome), existe(QFileInfo::exists(nome))
{
    if (!existe) return;
    auto d = std::make_unique<Dados>();
    if (carrega(arquivo, d->conteudo)) dados = std::move(d);
}

LeitorIni::~LeitorIni() = default;

QString LeitorIni::le(const QString& secao, const QString& chave, const QString& padrao) const
{
    if (!existe) {
        avisoInexistente(arquivo);
        return padrao;
    }
    if (!dados) return padrao;
    int ini, fim;
    const int i = procura(dados->conteudo, secao, chave, ini, fim);
    if (i < 0) return padrao;
    const QString& l = dados->conteudo.linhas.at(i);
    return l.mid(l.indexOf('=') + 1).trimmed();
}

QString LeIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao)
{
    return LeitorIni(arquivo).le(secao, chave, padrao);
}

void GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    if (!QFileInfo::exists(arquivo)) {
        avisoInexistente(arquivo);
        return;
    }
    const QString erro = gravaChave(arquivo, secao, chave, valor);
    if (!erro.isEmpty()) throw std::runtime_error(erro.toStdString());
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
    const QString erro = gravaChave(arquivo, secao, chave, valor);
    if (!erro.isEmpty()) throw std::runtime_error(erro.toStdString());
}
