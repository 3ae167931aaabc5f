#!/usr/bin/env bash
# Instala o que falta, compila em build/ e abre o programa na tela.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
. "$raiz/scripts/comum.sh"
instala_pacotes
compila "$raiz"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela: defina DISPLAY (ou WAYLAND_DISPLAY) para abrir o Quorvane." >&2
  exit 1
fi
cd "$raiz/build"
export LANG="${LANG:-pt_BR.UTF-8}"
exec ./quorvane
