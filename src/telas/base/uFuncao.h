#pragma once
// Rotinas de tela: abrir telas modais, Enter como Tab, cor do campo em foco.
#include <QDialog>
#include <QKeyEvent>
#include <functional>

// Executa a tela modalmente. Os testes agem dentro dela pelo gancho, com o laço rodando.
int ExecutaModal(QDialog* tela);
// Gancho chamado logo depois que cada tela modal começa a rodar (testes).
void FixaGanchoModal(std::function<void(QDialog*)> gancho);

void CursorOcupado(bool ocupado);

// Cria a tela, mostra modalmente, destrói ao fechar e limpa a referência.
template <typename T>
int AbreTela(T*& referencia, QWidget* pai = nullptr)
{
    CursorOcupado(true);
    int r = 0;
    try {
        referencia = new T(pai);
        CursorOcupado(false);
        r = ExecutaModal(referencia);
    } catch (...) {
        CursorOcupado(false);
        delete referencia;
        referencia = nullptr;
        throw;
    }
    delete referencia;
    referencia = nullptr;
    return r;
}

// Enter: consome a tecla e passa ao próximo controle. Devolve true quando consumiu.
bool ProximoCampo(QWidget* tela, QKeyEvent* tecla);
// "E": fundo amarelo claro de dica; outra letra: fundo normal da janela.
void CorCampo(QWidget* controle, const QString& modo);
// Mantém a janela inteira dentro da área de trabalho.
void MantemNaTela(QWidget* janela);
// Põe a janela no centro da área de trabalho da sua tela.
void CentralizaNaTela(QWidget* janela);
