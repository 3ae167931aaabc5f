#include "Suporte.h"

QObject* novoTesteHostilTelas();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteHostilTelas()});
}
