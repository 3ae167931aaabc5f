#pragma once
// Comandos e linhas do quadro de início dos utilitários.
#include "base/TabelaTelas.h"

TabelaTelas TelasUtilitarios();
