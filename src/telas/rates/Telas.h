#pragma once
// Comandos e linhas do quadro de início das telas de tarifas.
#include "base/TabelaTelas.h"

TabelaTelas TelasTarifas();
