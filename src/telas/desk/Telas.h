#pragma once
// Comandos e linhas do quadro de início das telas da mesa.
#include "base/TabelaTelas.h"

TabelaTelas TelasMesa();
