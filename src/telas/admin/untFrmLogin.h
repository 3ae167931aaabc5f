#pragma once
// Login do sistema: identifica o operador no início e a cada troca de usuário.
// Fechar a tela sem um login bem-sucedido nesta exibição encerra o programa.
#include "base/TelaBase.h"

class QLineEdit;
class QPushButton;

class TfrmLogin : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* pai = nullptr);

    // Confere nome e senha digitados; sucesso carrega o usuário corrente.
    bool ValidaUsuario(const QString& nome, const QString& senha);
    // Tentativas erradas desde o início do programa (não voltam a zero com um login certo).
    static int Tentativas();
    // Início do programa (e de cada teste).
    static void ReiniciaTentativas();

public slots:
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void btnOkClick();

    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancela = nullptr;
    bool loginNestaExibicao = false;
    bool encerrou = false;
};
