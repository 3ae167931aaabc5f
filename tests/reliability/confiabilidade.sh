#!/usr/bin/env bash
# Confiabilidade pelo motor embarcado (SuperClassic: vários processos no mesmo arquivo).
#   confiabilidade.sh BUILD QUEDAS ESTACOES OPERACOES
# 1. Quedas: a estação opera num banco com escrita forçada e é morta com SIGKILL num momento
#    sorteado, QUEDAS vezes; depois de cada queda o gfix -v -full não acha erro e o banco confere
#    com o diário da estação (nada perdido, nada pela metade, totais do caixa = dinheiro do diário).
# 2. Dia corrido: ESTACOES processos com OPERACOES operações cada, as mesmas placas, no mesmo banco
#    (no servidor de teste do test.sh, quando há um).
# Todo processo iniciado aqui é encerrado pelo seu número.
set -uo pipefail
build="$1"; quedas="${2:-15}"; estacoes="${3:-4}"; operacoes="${4:-300}"
estacao="$build/tests/estacao_confiabilidade"
pasta="$(mktemp -d /tmp/quorvane-confiabilidade.XXXXXX)"
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-$pasta/trava}"
mkdir -p "$FIREBIRD_LOCK"
pids=()
encerra() {
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  pids=()
}
trap 'encerra; rm -rf "$pasta"' EXIT

raiz="$("$estacao" raiz)" || { echo "raiz do motor indisponível"; exit 1; }
erro=0

# ------------------------------------------------------------------ quedas
banco="$pasta/quedas.fdb"
diario="$pasta/quedas.diario"
"$estacao" cria "$banco" || { echo "banco não criado"; exit 1; }
inicio=$(date +%s%N)
orfas=0
for i in $(seq 1 "$quedas"); do
  "$estacao" queda "$banco" "$diario" "$((RANDOM * 32768 + RANDOM))" >"$pasta/queda.saida" 2>&1 &
  pid=$!; pids=("$pid")
  # Momento sorteado entre 0,05 s e 1,05 s depois do início (conexão, operações, confirmação).
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"; sleep 0.05
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "queda $i: a estação parou sozinha:"; cat "$pasta/queda.saida"; erro=1; pids=(); break
  fi
  kill -KILL "$pid"; wait "$pid" 2>/dev/null; pids=()
  validacao="$(FIREBIRD="$raiz" gfix -v -full -user SYSDBA "$banco" 2>&1)"
  # Página órfã (alocada por uma transação que morreu antes de ligá-la) é só aviso: espaço
  # perdido, nenhum dado. O gfix a devolve ao banco. Qualquer outra linha é erro.
  avisos="$(printf '%s\n' "$validacao" | sed -n 's/^[[:space:]]*Number of database page warnings[[:space:]]*:[[:space:]]*//p')"
  resto="$(printf '%s\n' "$validacao" | grep -v -e '^Summary of validation errors$' -e 'Number of database page warnings' -e '^$')"
  if [ -n "$resto" ]; then echo "queda $i: gfix -v -full:"; echo "$validacao"; erro=1; break; fi
  orfas=$((orfas + ${avisos:-0}))
  if ! conferencia="$("$estacao" confere-queda "$banco" "$diario" 2>&1)"; then
    echo "queda $i:"; echo "$conferencia"; erro=1; break
  fi
done
fim=$(date +%s%N)
echo "quedas: $i mortes com SIGKILL em $(( (fim - inicio) / 1000000000 )) s; ${conferencia:-}" \
     "($(grep -c '^K' "$diario") operações confirmadas no diário; gfix: 0 erros, $orfas páginas órfãs devolvidas)"

# ------------------------------------------------------------------ dia corrido
# No servidor Firebird de teste quando o test.sh o subiu (QUORVANE_FB_*); senão, no motor embarcado.
validacao_dia=(env FIREBIRD="$raiz" gfix -v -full -user SYSDBA)
banco="$pasta/dia.fdb"
if [ -n "${QUORVANE_FB_SERVIDOR:-}" ]; then
  banco="$QUORVANE_FB_SERVIDOR:$QUORVANE_FB_PASTA/dia-$$-$RANDOM.fdb"
  validacao_dia=(env ISC_PASSWORD="$QUORVANE_FB_SENHA" gfix -v -full -user SYSDBA)
  echo "dia corrido no servidor $QUORVANE_FB_SERVIDOR"
fi
"$estacao" cria "$banco" || { echo "banco do dia não criado"; exit 1; }
saidas=()
for n in $(seq 1 "$estacoes"); do
  "$estacao" dia "$banco" "$n" "$operacoes" "$((RANDOM * 32768 + RANDOM))" "$pasta/estacao$n" >"$pasta/estacao$n.log" 2>&1 &
  pids+=("$!"); saidas+=("$pasta/estacao$n")
done
for p in "${pids[@]}"; do
  if ! wait "$p"; then echo "estação $p terminou com erro"; erro=1; fi
done
pids=()
cat "$pasta"/estacao*.log
"$estacao" confere-dia "$banco" "${saidas[@]}" || erro=1
validacao="$("${validacao_dia[@]}" "$banco" 2>&1)"
if [ -n "$validacao" ]; then echo "dia: gfix -v -full:"; echo "$validacao"; erro=1; fi
exit "$erro"
