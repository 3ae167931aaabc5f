#!/usr/bin/env bash
# O fim do programa real numa tela X descartável: erro de banco no início, sinais com a
# janela principal aberta, "&Sair" e o login esgotado, a tela perdida durante uma mensagem e
# SIGTERM com um fechamento de saída executado e não confirmado (nada fica gravado). Depois
# de cada fim, outro processo abre o mesmo banco na hora (nada ficou preso no motor).
# Uso: tst_fim.sh PASTA_DO_BUILD
set -u
. "$(dirname "$0")/comum.sh"
programa_ambiente "$1"
programa_inicia_x

PRINCIPAL="Sistema de Estacionamento - Quorvane - Versão 1.0.0.4"

# Termina com código < 128 (sem sinal nem core) e sem exceção escapando.
confere_fim_limpo() {
  [ "$PROGRAMA_SAIDA" != 124 ] || falha "$1: o programa não terminou em ${2}s"
  [ "$PROGRAMA_SAIDA" -lt 128 ] || falha "$1: terminou por sinal (código $PROGRAMA_SAIDA)"
  ! grep -q "terminate called" "$PROGRAMA_PASTA/programa.log" || falha "$1: exceção escapou"
}

# Login certo e a janela principal à frente.
entra_na_principal() {
  programa_login
  programa_espera_sem_janela "Login"
  programa_espera_janela "$PRINCIPAL"
}

# --- Banco sem as tabelas do sistema: a mensagem do banco numa caixa, sem o splash, e saída 1.
programa_escreve_ini
"$PROGRAMA_CONFERE" vazio "$PROGRAMA_BANCO" || falha "banco vazio não criado"
: > "$PROGRAMA_PASTA/programa.log"
programa_inicia
programa_espera_janela "Error" 30
visiveis="$(xdotool search --all --onlyvisible --pid "$PROGRAMA_PID" --name '.' 2>/dev/null | wc -l)"
[ "$visiveis" = 1 ] || falha "início com erro: $visiveis janelas visíveis junto com a mensagem (o splash ficou?)"
programa_tecla Return
programa_espera_fim "$PROGRAMA_PID" 5
confere_fim_limpo "início com erro" 5
[ "$PROGRAMA_SAIDA" != 0 ] || falha "início com erro terminou com código 0"
programa_abre_banco 5
rm -f "$PROGRAMA_BANCO"
echo "ok: erro de banco no início"

programa_prepara_banco

# --- Sinal de fim com a janela principal aberta, e com uma mensagem modal aberta sobre ela:
# código 0 em até 2 s.
for caso in "TERM principal" "INT principal" "HUP principal" "TERM mensagem"; do
  set -- $caso
  : > "$PROGRAMA_PASTA/programa.log"
  programa_inicia
  entra_na_principal
  if [ "$2" = mensagem ]; then
    programa_tecla alt+s
    programa_espera_janela "ATENÇÃO"
  fi
  kill -"$1" "$PROGRAMA_PID"
  programa_espera_fim "$PROGRAMA_PID" 5
  confere_fim_limpo "SIG$caso" 5
  [ "$PROGRAMA_SAIDA" = 0 ] || falha "SIG$caso: código $PROGRAMA_SAIDA (esperado 0)"
  [ "$PROGRAMA_MS" -le 2000 ] || falha "SIG$caso: levou $PROGRAMA_MS ms"
  programa_abre_banco 5
  echo "ok: SIG$caso em $PROGRAMA_MS ms"
done

# --- Fins pedidos pelo próprio programa: "&Sair" confirmado e o login esgotado (a quinta
# tentativa). Código 0 e o banco livre logo depois.
for caso in sair login; do
  : > "$PROGRAMA_PASTA/programa.log"
  programa_inicia
  if [ "$caso" = sair ]; then
    entra_na_principal
    programa_tecla alt+s
    programa_espera_janela "ATENÇÃO"
    programa_tecla Return
  else
    for tentativa in 1 2 3 4; do
      programa_login NINGUEM errada
      programa_espera_janela "ATENÇÃO"
      programa_tecla Return
      programa_espera_sem_janela "ATENÇÃO"
    done
    programa_login NINGUEM errada
    programa_espera_janela "ATENÇÃO"
    programa_tecla Return
  fi
  programa_espera_fim "$PROGRAMA_PID" 5
  confere_fim_limpo "fim pelo programa ($caso)" 5
  [ "$PROGRAMA_SAIDA" = 0 ] || falha "fim pelo programa ($caso): código $PROGRAMA_SAIDA (esperado 0)"
  programa_abre_banco 5
  echo "ok: fim pelo programa ($caso)"
done

# --- A tela cai durante uma mensagem modal, com e sem SIGTERM logo antes (o motor já
# começava a fechar quando a tela caía): a recusa do login, aberta por cima da tela de
# login, e a pergunta de "&Sair" sobre a janela principal.
abre_modal() {
  if [ $# -eq 0 ]; then
    entra_na_principal
    programa_tecla alt+s
  else
    programa_login "$@"
  fi
  programa_espera_janela "ATENÇÃO"
}
for caso in "login nada" "login TERM" "sair nada" "sair TERM"; do
  set -- $caso
  : > "$PROGRAMA_PASTA/programa.log"
  programa_inicia
  if [ "$1" = login ]; then abre_modal NINGUEM errada; else abre_modal; fi
  [ "$2" = TERM ] && kill -TERM "$PROGRAMA_PID" && sleep 0.2
  programa_derruba_x
  programa_espera_fim "$PROGRAMA_PID" 5
  confere_fim_limpo "tela perdida ($caso)" 5
  programa_abre_banco 5
  echo "ok: tela perdida durante a mensagem ($caso), código $PROGRAMA_SAIDA"
  wait "$PROGRAMA_X_PID" 2>/dev/null
  programa_inicia_x
done

# --- SIGTERM com um fechamento de saída executado e ainda não confirmado (a impressora
# falhou e a mensagem está aberta): código 0 em até 2 s e nada gravado; a entrada segue aberta.
MESA_BANCO="$PROGRAMA_BUILD/tests/mesa_banco"
sed -i 's/^TabelaPadrao=0/TabelaPadrao=1/' "$PROGRAMA_PASTA/velmora.INI"
"$MESA_BANCO" prepara "$PROGRAMA_BANCO" 2026-03-02 >/dev/null || falha "modelo, tabela e caixa não preparados"
echo "2026-03-02 08:00:00" > "$PROGRAMA_PASTA/relogio"
: > "$PROGRAMA_PASTA/programa.log"
programa_inicia
entra_na_principal
programa_tecla alt+l e
programa_espera_janela "Lançamento de Veículos"
programa_digita "abc1234"; programa_tecla Return
programa_digita "gol"; programa_tecla Return
programa_espera_janela "ATENÇÃO"
programa_tecla Return
for i in $(seq 1 50); do
  ENTRADA="$("$MESA_BANCO" lancamento "$PROGRAMA_BANCO" ABC-1234)"
  [ -n "$ENTRADA" ] && break
  sleep 0.1
done
[ "$(echo "$ENTRADA" | cut -d'|' -f2)" = A ] || falha "a entrada não foi gravada aberta: \"$ENTRADA\""
# A porta da impressora deixa de abrir.
programa_espera_janela "Lançamento de Veículos"
rm -f "$PROGRAMA_IMPRESSORA" && mkdir "$PROGRAMA_IMPRESSORA"
echo "2026-03-02 10:10:00" > "$PROGRAMA_PASTA/relogio"
programa_digita "abc1234"
programa_espera_janela "Fechamento de Lançamento"
programa_tecla Return Return Return   # tabela padrão, sem convênio, sem desconto
programa_tecla Return                 # "Sim": o fechamento é executado e a impressora falha
programa_espera_janela "ATENÇÃO"
kill -TERM "$PROGRAMA_PID"
programa_espera_fim "$PROGRAMA_PID" 5
confere_fim_limpo "SIGTERM no fechamento" 5
[ "$PROGRAMA_SAIDA" = 0 ] || falha "SIGTERM no fechamento: código $PROGRAMA_SAIDA (esperado 0)"
[ "$PROGRAMA_MS" -le 2000 ] || falha "SIGTERM no fechamento: levou $PROGRAMA_MS ms"
DEPOIS="$("$MESA_BANCO" lancamento "$PROGRAMA_BANCO" ABC-1234)"
[ "$DEPOIS" = "$ENTRADA" ] || falha "o fechamento pela metade ficou gravado: antes \"$ENTRADA\", depois \"$DEPOIS\""
echo "ok: SIGTERM no meio do fechamento desfaz tudo"
