#include "Suporte.h"

QObject* novoTesteVeiculos();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteVeiculos()});
}
