#include "Suporte.h"

QObject* novoTesteCaixaPeriodo();
QObject* novoTesteAgenda();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteCaixaPeriodo(), novoTesteAgenda()});
}
