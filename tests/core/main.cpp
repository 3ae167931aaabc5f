#include "Suporte.h"

QObject* novoTesteRotinas();
QObject* novoTesteConfiguracao();
QObject* novoTesteBanco();
QObject* novoTesteTelas();
QObject* novoTesteModeloConsulta();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteRotinas(), novoTesteConfiguracao(), novoTesteBanco(), novoTesteTelas(),
                                   novoTesteModeloConsulta()});
}
