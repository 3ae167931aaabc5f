#include "Suporte.h"

QObject* novoTesteMensalistas();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteMensalistas()});
}
