#pragma once
// Comandos e linhas do quadro de início das telas de impressão e relatórios.
#include "base/TabelaTelas.h"

TabelaTelas TelasImpressao();
