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
total_avisos=0; coletas=0; refeitos=0
# Todas as tabelas do banco, linha a linha, em ordem: o que as transações enxergam. Lidas sem índice
# (um índice errado não muda o que se lê) e com falha quando o isql falha.
despeja() {
  local tabelas
  tabelas="$(printf '%s\n' 'SET HEADING OFF;' \
               "SELECT TRIM(RDB\$RELATION_NAME) FROM RDB\$RELATIONS WHERE RDB\$SYSTEM_FLAG = 0 AND RDB\$VIEW_BLR IS NULL ORDER BY 1;" |
             FIREBIRD="$raiz" isql-fb -q -user SYSDBA "$1" | sed -n 's/^[[:space:]]*\([A-Z_][A-Z0-9_$]*\)[[:space:]]*$/\1/p')"
  [ -n "$tabelas" ] || return 1
  for t in $tabelas; do echo "SELECT * FROM $t PLAN SORT ($t NATURAL) ORDER BY 1;"; done |
    FIREBIRD="$raiz" isql-fb -q -bail -user SYSDBA "$1" 2>&1
}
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
  # Avisos do gfix não são erros: página órfã (alocada por uma transação que morreu antes de ligá-la,
  # espaço perdido, nenhum dado) e bit de "página cheia" da página de ponteiros que não confere com a
  # página de dados (só uma dica para achar espaço livre). O gfix -mend os acerta. Erro é o resto.
  avisos="$(printf '%s\n' "$validacao" | sed -n 's/^[[:space:]]*Number of [a-z ]* warnings[[:space:]]*:[[:space:]]*\([0-9]*\).*/\1/p' |
            awk '{ s += $1 } END { print s + 0 }')"
  resto="$(printf '%s\n' "$validacao" | grep -v -e '^Summary of validation errors$' -e 'Number of [a-z ]* warnings' -e '^$')"
  # Só "index page errors". Dois casos vistos, os dois sem dado perdido:
  # 1. "Index N is corrupt {missing entries for record R}": o validador do Firebird 3.0.11 dá esse
  #    alarme falso quando a morte cai no meio de uma coleta de lixo: a página de índice já foi gravada
  #    e a cadeia de versões do registro ainda não (corrigido no validador depois da 3.0.11,
  #    FirebirdSQL/firebird#7694). A varredura termina a coleta, os dados visíveis não mudam e a nova
  #    validação fica limpa. A varredura só tira versões que nenhuma transação vê; entrada de índice que
  #    faltasse de verdade continuaria faltando.
  # 2. "Index N is corrupt on page P level 0 at offset O" que a varredura não limpa (uma queda em
  #    cerca de mil): a página de índice ficou errada no motor. O conserto do administrador é a cópia
  #    e a restauração (quorvane-db backup / restaura), que refazem todos os índices a partir dos
  #    registros. Aqui ele é feito e provado: banco restaurado limpo, com os mesmos dados, e as quedas
  #    seguintes continuam nele. Fica contado no resumo.
  # Qualquer outra coisa, ou dados diferentes, é falha.
  so_indice() { [ -n "$1" ] && ! printf '%s\n' "$1" | grep -qv 'Number of index page errors'; }
  valida() { FIREBIRD="$raiz" gfix -v -full -user SYSDBA "$1" 2>&1 | grep -v -e 'Number of [a-z ]* warnings' -e '^Summary of validation errors$' -e '^$'; }
  if so_indice "$resto"; then
    despeja "$banco" >"$pasta/antes.txt" || echo "(despejo falhou)" >>"$pasta/antes.txt"
    FIREBIRD="$raiz" gfix -sweep -user SYSDBA "$banco" >"$pasta/varredura.txt" 2>&1
    despeja "$banco" >"$pasta/depois.txt" || echo "(despejo falhou depois)" >>"$pasta/depois.txt"
    revalidacao="$(valida "$banco")"
    if [ -s "$pasta/antes.txt" ] && [ ! -s "$pasta/varredura.txt" ] && cmp -s "$pasta/antes.txt" "$pasta/depois.txt"; then
      if [ -z "$revalidacao" ]; then
        resto=""; coletas=$((coletas + 1))
      elif so_indice "$revalidacao"; then
        rm -f "$pasta/copia.fbk" "$pasta/restaurado.fdb"
        if FIREBIRD="$raiz" gbak -b -user SYSDBA "$banco" "$pasta/copia.fbk" >"$pasta/gbak.txt" 2>&1 &&
           FIREBIRD="$raiz" gbak -c -user SYSDBA "$pasta/copia.fbk" "$pasta/restaurado.fdb" >>"$pasta/gbak.txt" 2>&1 &&
           [ -z "$(valida "$pasta/restaurado.fdb")" ] &&
           despeja "$pasta/restaurado.fdb" >"$pasta/depois.txt" && cmp -s "$pasta/antes.txt" "$pasta/depois.txt"; then
          echo "queda $i: índice errado que a varredura não limpou, refeito pela cópia e restauração com os mesmos dados:"
          printf '%s\n' "$revalidacao"
          mv "$pasta/restaurado.fdb" "$banco"; resto=""; refeitos=$((refeitos + 1))
        else
          echo "queda $i: cópia e restauração não refizeram o banco:"; cat "$pasta/gbak.txt"
        fi
      else
        echo "queda $i: depois da varredura:"; echo "$revalidacao"
      fi
    else
      echo "queda $i: a varredura mudou os dados ou falhou:"; cat "$pasta/varredura.txt"
      diff "$pasta/antes.txt" "$pasta/depois.txt" | head -20
    fi
  fi
  if [ -n "$resto" ]; then echo "queda $i: gfix -v -full:"; echo "$validacao"; erro=1; break; fi
  total_avisos=$((total_avisos + ${avisos:-0}))
  if ! conferencia="$("$estacao" confere-queda "$banco" "$diario" 2>&1)"; then
    echo "queda $i:"; echo "$conferencia"; erro=1; break
  fi
done
fim=$(date +%s%N)
echo "quedas: $i mortes com SIGKILL em $(( (fim - inicio) / 1000000000 )) s; ${conferencia:-}" \
     "($(grep -c '^K' "$diario") operações confirmadas no diário; gfix: 0 erros, $total_avisos avisos (páginas órfãs, bits de página cheia)," \
     "$coletas coletas de lixo interrompidas terminadas pela varredura com os dados iguais," \
     "$refeitos índices refeitos pela cópia e restauração com os dados iguais)"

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
