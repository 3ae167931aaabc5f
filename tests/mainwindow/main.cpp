/*
 * Runs the start-up, main-window and screen-opening test classes through one RodaTestes call.
 */
#include "Suporte.h"

QObject* novoTesteInicio();
QObject* novoTestePrincipal();
QObject* novoTesteAbreTela();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteInicio(), novoTestePrincipal(), novoTesteAbreTela()});
}
