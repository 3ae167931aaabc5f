#pragma once
// Catálogo de modelos de veículo: lista, inclusão, edição e exclusão.
#include "base/TelaBase.h"

class GradeConsulta;
class QPushButton;

class TfrmGrdVeiculos : public TelaBase {
    Q_OBJECT
public:
    explicit TfrmGrdVeiculos(QWidget* pai = nullptr);
    // Relê o catálogo em ordem de nome; a edição volta a ser de modelo novo.
    void MostrarDados();
    void btnIncluiClick();
    void btnEditaClick();
    void btnExcluirClick();

private:
    void montaTela();
    void AbreEditor();

    GradeConsulta* dbgVeiculos = nullptr;
    QPushButton* btnInclui = nullptr;
    QPushButton* btnEdita = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnFechar = nullptr;
};

// Comando "&Cadastros" > "&Veículos" (e o botão "&Veículos" da barra).
void AbreGrdVeiculos(QWidget* pai);
