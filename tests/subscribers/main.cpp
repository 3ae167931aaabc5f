#include "Suporte.h"

QObject* novoTesteMensalistas();
QObject* novoTestePagamento();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteMensalistas(), novoTestePagamento()});
}
