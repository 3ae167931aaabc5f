#pragma once
// Apoio dos testes: mensagens roteirizadas, relógio fixo, banco Firebird novo por teste,
// ação dentro de telas modais e o laço que roda várias classes de teste.
#include "core/BancoFirebird.h"
#include "core/Dialogos.h"
#include <QDateTime>
#include <QObject>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

class QDialog;

// Registra cada mensagem e responde pela fila; mensagem fora do roteiro é falha.
class DialogosTeste : public Dialogos {
public:
    struct Esperada {
        QString texto;
        Botao resposta = Ok;
        bool parcial = false;
    };
    void espera(const QString& texto, Botao resposta = Ok) { fila.push_back({texto, resposta, false}); }
    void esperaContendo(const QString& parte, Botao resposta = Ok) { fila.push_back({parte, resposta, true}); }
    Botao mostra(const Mensagem& m) override;

    QList<Mensagem> mostradas;
    QStringList problemas;
    std::deque<Esperada> fila;
    // Descrição do que faltou ou sobrou; vazia quando o roteiro foi cumprido.
    QString confere() const;
};

// Banco modelo criado uma vez por execução; cada teste recebe uma cópia nova.
class BancoModelo {
public:
    using Criador = void (*)(Conexao&);
    // Caminho de uma cópia nova do modelo, dentro da pasta dada.
    static QString copia(const QString& pasta, const QString& nome, const Criador& criador);
    // Aplica um script (estilo isql, com SET TERM) confirmando cada comando.
    static void aplicaScript(Conexao& c, const QString& script);
};

// Base das classes de teste: mensagens roteirizadas, relógio fixo, pasta temporária.
class TesteBase : public QObject {
    Q_OBJECT
protected:
    DialogosTeste* dialogos = nullptr;
    std::unique_ptr<QTemporaryDir> pasta;
    QString caminho(const QString& nome) const { return pasta->filePath(nome); }
    // Fila de ações para as próximas telas modais, na ordem em que abrirem.
    void naProximaTela(std::function<void(QDialog*)> acao);
    // Liga o Dm (criado se preciso) a um banco novo feito pelo criador.
    void conectaDm(const BancoModelo::Criador& criador);
    // velmora.INI da pasta do teste com a seção de configurações e só as chaves dadas.
    void escreveIni(const QString& chaves);
    // Chave do arquivo de configuração; "<ausente>" quando falta.
    static QString chaveIni(const QString& nome);
    static const QDateTime momentoPadrao;

// Uma classe de teste que tem cleanup() próprio chama este no fim.
protected slots:
    void init();
    void cleanup();

private:
    std::deque<std::function<void(QDialog*)>> acoesTela;
};

// Roda cada classe de teste; devolve o número de classes com falha.
int RodaTestes(int argc, char** argv, const std::vector<QObject*>& testes);
