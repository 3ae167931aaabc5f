#pragma once
// Base das telas: Enter passa ao próximo campo (ou aperta o botão em foco), Esc fecha,
// o campo em foco ganha a cor de entrada e, quando pedido, a janela fica inteira na tela.
#include <QDialog>

class TelaBase : public QDialog {
    Q_OBJECT
public:
    explicit TelaBase(QWidget* pai = nullptr, bool mantemNaTela = true);
    ~TelaBase() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Esc: fecha a tela. As telas com passos sobrescrevem para voltar um passo.
    virtual void teclaEsc();
    // Depois da cor do campo: as telas que habilitam controles conforme o foco sobrescrevem.
    virtual void focoMudou(QWidget* antes, QWidget* agora);

private:
    void corDoFoco(QWidget* antes, QWidget* agora);
    bool mantem;
};
