#!/usr/bin/env bash
# Instala o que falta, compila em build/ e roda todos os testes fora da tela.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
. "$raiz/scripts/comum.sh"
instala_pacotes
compila "$raiz"
cd "$raiz/build"
export QT_QPA_PLATFORM=offscreen LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
ctest --output-on-failure -j 1
