#pragma once
// Exclusão de uma entrada aberta escolhida na lista do pátio, com o motivo escrito; fica
// registrada no caixa aberto.
#include "base/TelaBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmExclusaoLancamento : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmExclusaoLancamento(QWidget* pai = nullptr);

    // Tamanho da coluna do motivo: o texto para no campo.
    static constexpr int TamanhoMotivo = 500;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void btnSalvarClick();

    QLabel* lblPlaca = nullptr;
    QPlainTextEdit* txtDescricao = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;
};
