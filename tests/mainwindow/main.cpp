#include "Suporte.h"

QObject* novoTesteInicio();
QObject* novoTestePrincipal();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteInicio(), novoTestePrincipal()});
}
