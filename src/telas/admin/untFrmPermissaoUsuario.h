#pragma once
// Permissões: cria operadores e marca, módulo a módulo, o que cada um pode abrir.
// Localizar um usuário com a senha certa faz dele o usuário corrente, como um login.
#include "base/TelaBase.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmPermissaoUsuario : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmPermissaoUsuario(QWidget* pai = nullptr);

    // false só quando o usuário existe e a senha não confere.
    bool LocalizaUsuario(const QString& nome, const QString& senha);
    void CadastraUsuario();
    void CarregaModulos();
    void CarregaPermissoes();
    // Permissão 0 libera, 1 nega.
    bool GravaPermissao(int usuario, int modulo, int permissao);
    void LiberaModulos();
    void LimpaTela();

private:
    void montaTela();
    void txtUsuarioEnter();
    void txtSenhaEnter();
    void btnLocalizaClick();
    void btnSalvaClick();

    QLineEdit* txtUsuario = nullptr;
    QLineEdit* txtSenha = nullptr;
    QPushButton* btnLocaliza = nullptr;
    QPushButton* btnSalva = nullptr;
    QListWidget* lbxPermissao = nullptr;
};
