#pragma once
// O início do programa atrás do splash: módulo de dados, as telas criadas uma vez, na ordem
// do quadro que as pastas declaram (untComandos), e a espera final.
#include <QString>

class QWidget;
class TDm;
class TfrmPrincipal;
class TfrmSplash;

extern const QString TituloAplicacao;

// Banco, telas e espera (pausa em milissegundos). nullptr: o programa termina (a
// mensagem já foi mostrada).
TfrmPrincipal* CarregaSistema(TfrmSplash& splash, TDm& dm, int pausa = 1000);
