#pragma once
// Carência em minutos (chave "Carencia"); vale a partir do próximo início do programa.
#include "base/TelaBase.h"

class QLineEdit;

class TfrmCarenciaMinutos : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmCarenciaMinutos(QWidget* pai = nullptr);

protected:

private:
    void montaTela();
    void SalvaCarencia();

    QLineEdit* txtCarencia = nullptr;
};

// Comando "Utilitários" > "&Configurações" > "&Carência".
void AbreCarenciaMinutos(QWidget* pai);
