#include "Suporte.h"

QObject* novoTesteVeiculos();
QObject* novoTesteTarifa();
QObject* novoTesteLancamentos();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteVeiculos(), novoTesteTarifa(), novoTesteLancamentos()});
}
