#pragma once
// O que cada pasta de telas oferece à janela principal: os comandos que abre e as linhas
// do quadro de início que são suas. Cada pasta monta a sua tabela numa função própria
// (Telas.cpp da pasta) e a janela principal junta as tabelas numa lista explícita.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

struct ComandoTela {
    const char* comando; // objectName da ação do menu
    std::function<void(QWidget* pai)> abre;
};

struct TelaInicial {
    int ordem; // lugar no quadro de início (a janela principal é a 1)
    QString texto; // mostrado no splash
    // Cria a tela escondida, filha da principal. Vazia: a tela recebe argumentos e é criada
    // por quem a chama; o texto aparece no splash no seu lugar assim mesmo.
    std::function<QWidget*(QWidget* principal)> cria;
};

struct TabelaTelas {
    QList<ComandoTela> comandos;
    QList<TelaInicial> iniciais;
};

// Linha do quadro para as telas criadas sem argumentos além do pai.
template <typename T>
QWidget* CriaEscondida(QWidget* principal)
{
    auto* tela = new T(principal);
    tela->hide();
    return tela;
}
