/*
 * Builds the single server-restart test object and passes it, with argc and argv, to RodaTestes.
 */
#include "Suporte.h"

QObject* novoTesteServidorReinicio();

int main(int argc, char** argv)
{
    return RodaTestes(argc, argv, {novoTesteServidorReinicio()});
}
