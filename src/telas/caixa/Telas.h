#pragma once
// Comandos e linhas do quadro de início das telas do caixa.
#include "base/TabelaTelas.h"

TabelaTelas TelasCaixa();
