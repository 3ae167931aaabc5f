#pragma once
// Comandos das telas de relatório de página.
#include "base/TabelaTelas.h"

TabelaTelas TelasRelatoriosPagina();
