#pragma once
// Rotinas de tela: abrir telas modais, Enter como Tab, cor do campo em foco.
#include <QDialog>
#include <QKeyEvent>
#include <functional>
#include <memory>

// Executa a tela modalmente. Os testes agem dentro dela pelo gancho, com o laço rodando.
int ExecutaModal(QDialog* tela);
// Gancho chamado logo depois que cada tela modal começa a rodar (testes).
void FixaGanchoModal(std::function<void(QDialog*)> gancho);

void CursorOcupado(bool ocupado);

// A guarda de todo passo que começa num evento (comando, botão, tecla, sinal): um erro que
// escapa vira a caixa de erro geral e termina só aquele passo; a tela segue em uso.
// Devolve false quando o passo terminou num erro.
bool ExecutaPasso(const std::function<void()>& passo);

// Cria a tela com os argumentos dados (o pai por último, como nos construtores das telas),
// mostra modalmente e destrói ao fechar. Devolve o resultado da tela.
template <typename T, typename... Args>
int AbreTela(QWidget* pai, Args&&... args)
{
    CursorOcupado(true);
    std::unique_ptr<T> tela;
    try {
        tela.reset(new T(std::forward<Args>(args)..., pai));
    } catch (...) {
        CursorOcupado(false);
        throw;
    }
    CursorOcupado(false);
    return ExecutaModal(tela.get());
}

// Enter: consome a tecla e passa ao próximo controle. Devolve true quando consumiu.
bool ProximoCampo(QWidget* tela, QKeyEvent* tecla);
// "E": fundo amarelo claro de dica; outra letra: fundo normal da janela.
void CorCampo(QWidget* controle, const QString& modo);
// Mantém a janela inteira dentro da área de trabalho.
void MantemNaTela(QWidget* janela);
// Põe a janela no centro da área de trabalho da sua tela.
void CentralizaNaTela(QWidget* janela);
