#pragma once
// Tela de abertura: mostra o que está sendo carregado e o avanço até 100.
#include "base/TelaBase.h"

class QLabel;
class QProgressBar;

class TfrmSplash : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* pai = nullptr);

    // Mostra e pinta na hora (ainda não há laço de eventos).
    void Mostra();
    void Carregando(const QString& sModulo);
    // Mensagem final e uma espera de nTempo milissegundos.
    void Aguarde(int nTempo);
    // Um passo da barra: posição, +1, +2; o contador fica dois à frente.
    void Avanca();
    void Conclui();

    QProgressBar* Gauge = nullptr;
    QLabel* lblModulo = nullptr;

private:
    void montaTela();
    int posicao = 0;
};
