#pragma once
// Pede uma faixa de horas (início, fim e valor) para a tabela de valores.
#include "core/Moeda.h"
#include "base/TelaBase.h"

class QLineEdit;
class QPushButton;

struct FaixaHora {
    QString inicio; // "HH:MM"
    QString fim;    // "HH:MM"
    Moeda valor;
};

class TfrmPegaValoresHora : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmPegaValoresHora(QWidget* pai = nullptr);
    // Confere a faixa digitada; na primeira falha mostra a mensagem e põe o foco no campo.
    bool ValidaValores();
    void btnSalvaClick();
    // A faixa confirmada (vale depois que a tela fechou aceita).
    FaixaHora faixa() const;

private:
    void montaTela();

    QLineEdit* txtHEntrada = nullptr;
    QLineEdit* txtHSaida = nullptr;
    QLineEdit* txtValor = nullptr;
    QPushButton* btnSalva = nullptr;
    QPushButton* btnCancela = nullptr;
};
