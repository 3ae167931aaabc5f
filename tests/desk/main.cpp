#include "Suporte.h"

QObject* novoTesteVeiculos();
QObject* novoTesteTarifa();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteVeiculos(), novoTesteTarifa()});
}
