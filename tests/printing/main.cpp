#include "Suporte.h"

QObject* novoTesteImpressao();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteImpressao()});
}
