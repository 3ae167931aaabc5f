#include "Suporte.h"

QObject* novoTesteImpressao();
QObject* novoTesteRelatorios();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteImpressao(), novoTesteRelatorios()});
}
