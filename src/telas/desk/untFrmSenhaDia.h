#pragma once
// Senha do dia: pedida antes de excluir uma entrada aberta quando a configuração manda.
// A senha digitada só vive no campo até a conferência: nada a guarda nem a registra.
#include "base/TelaBase.h"

class QLineEdit;
class QPushButton;

class TfrmSenhaDia : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmSenhaDia(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void montaTela();
    void btnConfirmaClick();
    void btnCancelaClick();
    void LimpaSenha();

    QLineEdit* txtSenhaDia = nullptr;
    QPushButton* btnConfirma = nullptr;
    QPushButton* btnCancela = nullptr;
};
