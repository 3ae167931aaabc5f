#pragma once
// O início do programa atrás do splash: módulo de dados, as telas criadas uma vez, na ordem
// do quadro, e a espera final.
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TDm;
class TfrmPrincipal;
class TfrmSplash;

extern const QString TituloAplicacao;

struct TelaInicial {
    QString texto; // mostrado no splash
    // Cria a tela escondida, filha da principal; nula enquanto a tela não existe no programa.
    std::function<QWidget*(QWidget* principal)> cria;
};
// O quadro das telas criadas no início (depois da principal), na ordem em que são criadas.
const QList<TelaInicial>& TelasIniciais();

// Banco, telas e espera (pausa em milissegundos). nullptr: o programa termina (a
// mensagem já foi mostrada).
TfrmPrincipal* CarregaSistema(TfrmSplash& splash, TDm& dm, int pausa = 1000);
