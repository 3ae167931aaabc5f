#pragma once
// Comandos e linhas do quadro de início das telas de mensalistas.
#include "base/TabelaTelas.h"

TabelaTelas TelasMensalistas();
