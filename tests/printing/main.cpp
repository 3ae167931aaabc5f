#include "Suporte.h"

QObject* novoTesteImpressao();
QObject* novoTesteRelatorios();
QObject* novoTesteTelasImpressao();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteImpressao(), novoTesteRelatorios(), novoTesteTelasImpressao()});
}
