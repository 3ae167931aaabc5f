# Funções para testar o programa real numa tela X descartável (para usar com ".").
#
#   . tests/programa/comum.sh
#   programa_ambiente /caminho/do/build   # pasta temporária, limpeza garantida na saída (trap)
#   programa_inicia_x                     # Xvfb num display livre; DISPLAY exportado
#   programa_prepara_banco                # quorvane + velmora.INI + Dados.fdb na pasta temporária
#   programa_relogio "2026-03-02 08:00:00"  # relógio do programa (libfaketime); sem chamar: a hora real
#   programa_inicia                       # o programa; PID em $PROGRAMA_PID
#   programa_login                        # operador $PROGRAMA_OPERADOR, senha $PROGRAMA_SENHA
#   programa_espera_janela "Título" 10    # janela visível com esse título (exato); id em PROGRAMA_JANELA
#   programa_espera_sem_janela "Título"   # até ela fechar
#   programa_digita "ABC-1234"; programa_tecla Return
#   programa_impressao                    # o que foi mandado à impressora (arquivo PortaImp)
#   programa_espera_fim "$PROGRAMA_PID" 5 # código em $PROGRAMA_SAIDA (124: não terminou), tempo em $PROGRAMA_MS
#   programa_abre_banco 5                 # outro processo abre o mesmo banco (falha se não abrir a tempo)
#   programa_derruba_x                    # a tela cai (fim de sessão)
#
# Cada processo iniciado aqui fica em PROGRAMA_PROCESSOS e é terminado pelo seu número na
# saída do script (TERM e, se preciso, KILL). Variáveis que o chamador pode mudar antes:
# PROGRAMA_OPERADOR (ADMIN), PROGRAMA_SENHA (segredo1). As falhas param o script com
# "FALHOU: ..." no erro padrão e código 1.

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/comum.sh"

PROGRAMA_OPERADOR="${PROGRAMA_OPERADOR:-ADMIN}"
PROGRAMA_SENHA="${PROGRAMA_SENHA:-segredo1}"
PROGRAMA_PROCESSOS=""
PROGRAMA_FAKETIME="${PROGRAMA_FAKETIME:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}"

falha() {
  echo "FALHOU: $*" >&2
  if [ -n "${PROGRAMA_PASTA:-}" ] && [ -s "$PROGRAMA_PASTA/programa.log" ]; then
    echo "--- erro padrão do programa:" >&2
    tail -n 30 "$PROGRAMA_PASTA/programa.log" >&2
  fi
  exit 1
}

# Termina pelo número cada processo que estas funções iniciaram (os que ainda rodam).
programa_encerra_tudo() {
  local pid
  for pid in $PROGRAMA_PROCESSOS; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null
  done
  for pid in $PROGRAMA_PROCESSOS; do
    local n=0
    while kill -0 "$pid" 2>/dev/null && [ $n -lt 20 ]; do sleep 0.1; n=$((n + 1)); done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  PROGRAMA_PROCESSOS=""
  [ -n "${PROGRAMA_PASTA:-}" ] && rm -rf "$PROGRAMA_PASTA"
  return 0
}

programa_guarda_processo() { PROGRAMA_PROCESSOS="$PROGRAMA_PROCESSOS $1"; }

# Pasta temporária e limpeza; $1 é a pasta de compilação (quorvane, quorvane-db, confere_banco).
programa_ambiente() {
  PROGRAMA_BUILD="$(cd "$1" && pwd)"
  PROGRAMA_CONFERE="$PROGRAMA_BUILD/tests/confere_banco"
  PROGRAMA_PASTA="$(mktemp -d /tmp/quorvane-programa.XXXXXX)"
  trap programa_encerra_tudo EXIT
  trap 'exit 1' INT TERM HUP
  # O programa e o segundo processo usam a mesma pasta de travas do motor (a do chamador, se houver).
  export FIREBIRD_LOCK="${FIREBIRD_LOCK:-$PROGRAMA_PASTA/travas}"
  mkdir -p "$FIREBIRD_LOCK"
  export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
  unset QT_QPA_PLATFORM
}

# Servidor X descartável no primeiro display livre a partir de :90.
programa_inicia_x() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$PROGRAMA_PASTA/xvfb.log" 2>&1 &
  PROGRAMA_X_PID=$!
  programa_guarda_processo "$PROGRAMA_X_PID"
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$PROGRAMA_X_PID" 2>/dev/null || break
    sleep 0.1
  done
  # Outro teste pode ter tomado o mesmo display entre a procura e o início: tenta o seguinte.
  if ! kill -0 "$PROGRAMA_X_PID" 2>/dev/null && [ "${1:-0}" -lt 5 ]; then
    programa_inicia_x $(( ${1:-0} + 1 ))
    return
  fi
  falha "o servidor X :$n não respondeu"
}

# Derruba a tela (como no fim de uma sessão).
programa_derruba_x() {
  kill -TERM "$PROGRAMA_X_PID" 2>/dev/null
}

# Escreve velmora.INI (chaves extras como "Chave=valor" nos argumentos) ao lado de uma cópia do programa.
programa_escreve_ini() {
  cp "$PROGRAMA_BUILD/quorvane" "$PROGRAMA_BUILD/quorvane-db" "$PROGRAMA_PASTA/"
  PROGRAMA_IMPRESSORA="$PROGRAMA_PASTA/impressora.txt"
  PROGRAMA_BANCO="$PROGRAMA_PASTA/Dados.fdb"
  # O exemplo do pacote não entrega o recibo; aqui ele é entregue, como sem a chave.
  ini_configuracao "$PROGRAMA_PASTA/" "$PROGRAMA_IMPRESSORA" IMPRIMERECIBO=S "$@" > "$PROGRAMA_PASTA/velmora.INI"
  chmod 600 "$PROGRAMA_PASTA/velmora.INI"
}

# Banco novo feito pela ferramenta de criação, com o operador $PROGRAMA_OPERADOR.
programa_prepara_banco() {
  programa_escreve_ini "$@"
  echo "$PROGRAMA_SENHA" | timeout 120 "$PROGRAMA_PASTA/quorvane-db" criar --operador "$PROGRAMA_OPERADOR" \
    >"$PROGRAMA_PASTA/criacao.log" 2>&1 || { cat "$PROGRAMA_PASTA/criacao.log" >&2; falha "banco não criado"; }
}

# Relógio do programa a partir do momento dado ("AAAA-MM-DD hh:mm:ss"); ele anda a partir daí.
# Vale também para um programa já aberto (o arquivo é relido a cada consulta).
programa_relogio() {
  echo "@$1" > "$PROGRAMA_PASTA/relogio"
}

# Inicia o programa da pasta temporária na tela descartável; saída de erro em programa.log.
programa_inicia() {
  [ -f "$PROGRAMA_PASTA/relogio" ] || echo "+0" > "$PROGRAMA_PASTA/relogio"
  ( cd "$PROGRAMA_PASTA" && exec env LD_PRELOAD="$PROGRAMA_FAKETIME" \
      FAKETIME_TIMESTAMP_FILE="$PROGRAMA_PASTA/relogio" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
      ./quorvane ) >>"$PROGRAMA_PASTA/programa.log" 2>&1 &
  PROGRAMA_PID=$!
  programa_guarda_processo "$PROGRAMA_PID"
}

# Espera uma janela visível do programa com o título exato; devolve o id em PROGRAMA_JANELA.
programa_espera_janela() {
  local titulo="$1" segundos="${2:-15}" i
  for i in $(seq 1 $((segundos * 10))); do
    PROGRAMA_JANELA="$(xdotool search --all --onlyvisible --pid "$PROGRAMA_PID" --name "^$(programa_regex "$titulo")\$" 2>/dev/null | tail -n 1)"
    [ -n "$PROGRAMA_JANELA" ] && return 0
    kill -0 "$PROGRAMA_PID" 2>/dev/null || falha "o programa terminou antes da janela \"$titulo\""
    sleep 0.1
  done
  falha "janela \"$titulo\" não apareceu em ${segundos}s"
}

# Verdadeiro quando há uma janela visível do programa com o título.
programa_tem_janela() {
  [ -n "$(xdotool search --all --onlyvisible --pid "$PROGRAMA_PID" --name "^$(programa_regex "$1")\$" 2>/dev/null)" ]
}

# Espera até não haver janela visível do programa com o título.
programa_espera_sem_janela() {
  local i
  for i in $(seq 1 "$(( ${2:-10} * 10 ))"); do programa_tem_janela "$1" || return 0; sleep 0.1; done
  falha "a janela \"$1\" não fechou"
}

programa_regex() { printf '%s' "$1" | sed 's/[][\.*^$(){}+?|]/\\&/g'; }

# Teclado na janela que tem o foco (a última esperada recebe o foco antes).
programa_foca() { [ -n "${PROGRAMA_JANELA:-}" ] && xdotool windowfocus --sync "$PROGRAMA_JANELA" 2>/dev/null; return 0; }
programa_digita() { programa_foca; xdotool type --delay 40 -- "$1"; }
programa_tecla() { programa_foca; xdotool key --delay 60 "$@"; }

# Login na tela "Login" do início.
programa_login() {
  local usuario="${1:-$PROGRAMA_OPERADOR}" senha="${2:-$PROGRAMA_SENHA}"
  programa_espera_janela "Login"
  programa_digita "$usuario"; programa_tecla Return
  # Enter na senha leva ao botão "&Login"; o segundo Enter o aperta.
  programa_digita "$senha"; programa_tecla Return Return
}

# Espera o fim do processo (filho deste shell) por até N segundos; código em PROGRAMA_SAIDA
# (124 quando não terminou) e o tempo de relógio em milissegundos em PROGRAMA_MS.
programa_espera_fim() {
  local pid="$1" segundos="${2:-5}" inicio agora
  inicio=$(date +%s%N)
  while kill -0 "$pid" 2>/dev/null; do
    agora=$(date +%s%N)
    if [ $(( (agora - inicio) / 1000000 )) -ge $((segundos * 1000)) ]; then
      PROGRAMA_MS=$(( (agora - inicio) / 1000000 )); PROGRAMA_SAIDA=124; return 0
    fi
    sleep 0.05
  done
  PROGRAMA_MS=$(( ($(date +%s%N) - inicio) / 1000000 ))
  wait "$pid"
  PROGRAMA_SAIDA=$?
}

# O que chegou à impressora (o arquivo de PortaImp).
programa_impressao() { cat "$PROGRAMA_IMPRESSORA" 2>/dev/null; }

# Outro processo abre o banco pelo mesmo motor; falha se não abrir em N segundos.
programa_abre_banco() {
  local segundos="${1:-10}"
  timeout "$segundos" "$PROGRAMA_CONFERE" abre "$PROGRAMA_BANCO" >>"$PROGRAMA_PASTA/confere.log" 2>&1 \
    || { cat "$PROGRAMA_PASTA/confere.log" >&2; falha "o banco não abriu em outro processo em ${segundos}s"; }
}
