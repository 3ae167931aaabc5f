#!/usr/bin/env bash
# Instala o que falta, compila em build/ e abre o programa na tela.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
. "$raiz/scripts/comum.sh"
instala_pacotes
# Só o que esta execução usa: o programa e a ferramenta que cria o banco.
compila "$raiz" quorvane quorvane-db
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela: defina DISPLAY (ou WAYLAND_DISPLAY) para abrir o Quorvane." >&2
  exit 1
fi
cd "$raiz/build"
# Primeiro uso: configuração local (só o dono lê) e o banco embarcado em dados/.
dados="$raiz/dados"
mkdir -p "$dados" && chmod 700 "$dados"
if [ ! -f velmora.INI ]; then
  umask 077
  ini_configuracao "$dados/" "$dados/impressora.txt" EmpNome= EmpEnde= > velmora.INI
  chmod 600 velmora.INI
fi
if [ ! -f "$dados/Dados.fdb" ]; then
  echo "Criando o banco local em $dados/Dados.fdb (primeiro operador: ADMIN)."
  ./quorvane-db criar --operador ADMIN
fi
# O programa segue as configurações regionais do Brasil (datas dd/mm/aaaa, vírgula decimal).
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
exec ./quorvane
