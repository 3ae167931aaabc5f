/*
 * Runs the hostile-screen and hostile-configuration test objects in one executable, handing both
 * to RodaTestes along with the command line.
 */
#include "Suporte.h"

QObject* novoTesteHostilTelas();
QObject* novoTesteHostilIni();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteHostilTelas(), novoTesteHostilIni()});
}
