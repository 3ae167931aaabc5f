#pragma once
// As caixas de mensagem reais do programa e a aplicação das telas.
#include "core/Dialogos.h"
#include <QApplication>

class DialogosTela : public Dialogos {
public:
    Botao mostra(const Mensagem& m) override;
};

// Os erros dos passos são tratados onde o passo começa (ExecutaPasso), nunca no laço de eventos.
class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
};
