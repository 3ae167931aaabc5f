#include "Suporte.h"

QObject* novoTesteRotinas();
QObject* novoTesteConfiguracao();
QObject* novoTesteBanco();
QObject* novoTesteModeloConsulta();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteRotinas(), novoTesteConfiguracao(), novoTesteBanco(), novoTesteModeloConsulta()});
}
