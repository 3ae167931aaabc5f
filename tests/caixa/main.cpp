#include "Suporte.h"

QObject* novoTesteRelatoriosCaixa();
QObject* novoTesteCorridaCaixa();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteRelatoriosCaixa(), novoTesteCorridaCaixa()});
}
