#pragma once
// O arquivo de configuração (INI): uma seção, chave=valor, chaves sem distinção de caixa.
// Arquivo que não é UTF-8 veio de uma instalação Windows: lido e gravado em Windows-1252.
// Gravar muda só a linha da chave e mantém dono, grupo e modo do arquivo; sem escrita na
// pasta, o próprio arquivo é regravado.
#include <QString>
#include <memory>

// Nome completo do arquivo de configuração ao lado do executável (procurado sem distinção de caixa).
QString ArquivoConfiguracao();

// Valor da chave, ou o padrão. Arquivo ausente: aviso "Arquivo Inexistente: " e o padrão.
QString LeIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);
// Várias chaves do mesmo arquivo com uma leitura só (o início lê umas trinta). Cada le() vale
// o mesmo que LeIni com o arquivo como estava ao criar o leitor (ausente: o aviso a cada chave).
class LeitorIni {
public:
    explicit LeitorIni(const QString& arquivo);
    ~LeitorIni();
    QString le(const QString& secao, const QString& chave, const QString& padrao) const;

private:
    struct Dados;
    QString arquivo;
    std::unique_ptr<Dados> dados; // nulo: arquivo ausente ou ilegível
    bool existe = false;
};

// Grava a chave (cria chave ou seção). Arquivo ausente: o mesmo aviso e nada gravado.
void GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
// Lê do arquivo ao lado do executável; sem o arquivo, destino fica como estava e nada é mostrado.
void LeConfig(const QString& secao, const QString& chave, const QString& padrao, QString& destino);
// Grava no arquivo ao lado do executável; sem o arquivo, nada acontece.
void GravaConfig(const QString& secao, const QString& chave, const QString& valor);

// Leitura e escrita sem mensagens, para quem já sabe que o arquivo existe.
// Devolvem false quando o arquivo não pôde ser lido ou gravado.
bool LeChaveIni(const QString& arquivo, const QString& secao, const QString& chave, QString& valor, bool& achou);
bool GravaChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
