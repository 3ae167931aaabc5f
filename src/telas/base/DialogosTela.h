#pragma once
// As caixas de mensagem reais do programa, e a aplicação que mostra os erros não tratados.
#include "core/Dialogos.h"
#include <QApplication>

class DialogosTela : public Dialogos {
public:
    Botao mostra(const Mensagem& m) override;
};

// Um erro que escapa de uma ação vira caixa de erro e termina só aquela ação.
class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
