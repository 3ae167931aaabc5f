#pragma once
// Toda caixa de mensagem do programa passa por aqui; os testes trocam a implementação.
#include <QString>
#include <memory>

class Dialogos {
public:
    enum Icone { Aviso, Informacao, Pergunta, Erro, Nenhum };
    enum Botao { Ok = 1, Sim = 2, Nao = 4, Cancela = 8 };

    struct Mensagem {
        QString titulo;
        Icone icone = Aviso;
        QString texto;
        int botoes = Ok;
        Botao padrao = Ok;
    };

    virtual ~Dialogos() = default;
    // Mostra a mensagem e devolve o botão escolhido.
    virtual Botao mostra(const Mensagem& m) = 0;

    static Dialogos& atual();
    // Instala outra implementação; devolve a anterior.
    static std::unique_ptr<Dialogos> instala(std::unique_ptr<Dialogos> novo);
};

// Atalhos no estilo do sistema: caixas "ATENÇÃO" e os diálogos tipados.
void MsgAtencao(const QString& texto, Dialogos::Icone icone = Dialogos::Aviso);
bool PerguntaAtencao(const QString& texto, Dialogos::Botao padrao = Dialogos::Sim);
void MsgErro(const QString& texto);        // título "Error"
void MsgAvisoTipado(const QString& texto); // título "Warning"
void MsgInformacao(const QString& texto);  // título "Information"
bool MsgConfirma(const QString& texto);    // título "Confirm", Sim/Não
void MsgSimples(const QString& texto);     // mensagem simples: título do programa, sem ícone
