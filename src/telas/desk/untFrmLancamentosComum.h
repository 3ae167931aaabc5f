#pragma once
// Peças comuns aos arquivos da mesa de lançamentos.
#include <QString>

namespace lancamentos {
// A placa sem os brancos da máscara: completa, tem 8 caracteres.
inline QString SemBrancos(QString texto)
{
    return texto.remove(' ');
}
}
