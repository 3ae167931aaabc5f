#pragma once
// Dados da empresa e as mensagens dos recibos, no arquivo de configuração e na memória.
#include "printing/TelaFixaCentrada.h"
#include <array>
#include <vector>

class QLineEdit;
class QPushButton;

class TFrmEmpresa : public TelaFixaCentrada {
    Q_OBJECT
public:
    explicit TFrmEmpresa(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void btnSalvarClick();

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtEndereco = nullptr;
    std::array<QLineEdit*, 7> txtMsg{};
    // Os nove campos na ordem das chaves: empresa, endereço, mensagens 1 a 7.
    std::vector<QLineEdit*> campos;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;
};

// Abre a tela modal dos dados da empresa.
void AbreDadosEmpresa(QWidget* pai = nullptr);
