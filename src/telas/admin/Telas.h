#pragma once
// Linhas do quadro de início das telas de operadores e aparência. Os comandos destas telas
// são da própria janela principal (login, permissões, sobre, papel de parede).
#include "base/TabelaTelas.h"

TabelaTelas TelasAdmin();
