#!/usr/bin/env bash
# Medição completa: 1.000 e 1.000.000 lançamentos na história, no motor embarcado e num
# servidor Firebird próprio em 127.0.0.1. Leva alguns minutos.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
. "$raiz/scripts/comum.sh"
. "$raiz/scripts/servidor-fb.sh"
instala_pacotes firebird3.0-server
compila "$raiz"
cd "$raiz/build"
historicos="${1:-1000,1000000}"
echo "== embarcado"
./quorvane-bench --historico "$historicos"
trap para_servidor_teste EXIT
inicia_servidor_teste
echo "== servidor $QUORVANE_FB_SERVIDOR"
./quorvane-bench --historico "$historicos" --servidor "$QUORVANE_FB_SERVIDOR" --senha "$QUORVANE_FB_SENHA" \
  --pasta "$QUORVANE_FB_PASTA"
