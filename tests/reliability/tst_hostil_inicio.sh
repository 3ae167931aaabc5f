#!/usr/bin/env bash
# O programa real começa com um arquivo de configuração estragado: binário, sem a seção, sem o
# arquivo, valor de 1 MB no servidor ou na senha. Cada mensagem é respondida com Enter; o programa
# termina sozinho, sem sinal, sem exceção escapando e sem chegar à janela principal. O servidor e a
# senha longos demais têm a mensagem de atenção do programa, não o erro do banco, e a senha não
# aparece na saída. Com 1 MB no nome da
# empresa o início segue até o login.
# Papel de parede /dev/zero e cor de fundo inválida: a janela principal abre.
# Uso: tst_hostil_inicio.sh PASTA_DO_BUILD
set -u
. "$(dirname "$0")/../programa/comum.sh"
programa_ambiente "$1"
programa_inicia_x

# Responde com Enter cada janela que aparecer até o programa terminar; conta as mensagens e guarda
# os títulos delas em TITULOS, um por linha.
responde_ate_o_fim() {
  local caso="$1" i janela
  MENSAGENS=0
  TITULOS=""
  for i in $(seq 1 200); do
    kill -0 "$PROGRAMA_PID" 2>/dev/null || break
    janela="$(xdotool search --all --onlyvisible --pid "$PROGRAMA_PID" --name '.' 2>/dev/null | tail -n 1)"
    if [ -n "$janela" ]; then
      TITULOS="$TITULOS$(xdotool getwindowname "$janela" 2>/dev/null)
"
      xdotool windowfocus --sync "$janela" 2>/dev/null
      xdotool key Return 2>/dev/null
      MENSAGENS=$((MENSAGENS + 1))
      sleep 0.3
    else
      sleep 0.1
    fi
  done
  programa_espera_fim "$PROGRAMA_PID" 10
  [ "$PROGRAMA_SAIDA" != 124 ] || falha "$caso: o programa não terminou"
  [ "$PROGRAMA_SAIDA" -lt 128 ] || falha "$caso: terminou por sinal (código $PROGRAMA_SAIDA)"
  [ "$PROGRAMA_SAIDA" != 0 ] || falha "$caso: terminou com código 0 sem configuração válida"
  ! grep -q "terminate called" "$PROGRAMA_PASTA/programa.log" || falha "$caso: exceção escapou"
  [ "$MENSAGENS" -ge 1 ] || falha "$caso: terminou sem mensagem"
  echo "$caso: $MENSAGENS mensagens, código $PROGRAMA_SAIDA"
}

# O arquivo ficou com o valor de 1 MB (a chave foi trocada, não acrescentada ao lado da vazia).
confere_mega() {
  [ "$(stat -c %s "$PROGRAMA_PASTA/velmora.INI")" -gt 1048576 ] || falha "$1: o valor de 1 MB não está no arquivo"
  [ "$(grep -c "^$1=" "$PROGRAMA_PASTA/velmora.INI")" = 1 ] || falha "$1: a chave aparece mais de uma vez"
}

inicia_com() {
  : > "$PROGRAMA_PASTA/programa.log"
  programa_inicia
  responde_ate_o_fim "$1"
}

programa_prepara_banco

head -c 65536 /dev/urandom > "$PROGRAMA_PASTA/velmora.INI"
inicia_com "arquivo binário"

programa_escreve_ini
sed -i 's/^\[Configuracoes\]/[Outra]/' "$PROGRAMA_PASTA/velmora.INI"
grep -q '^\[Outra\]' "$PROGRAMA_PASTA/velmora.INI" || falha "a seção não foi trocada"
inicia_com "sem a seção"

# Valor da conexão longo demais: só a mensagem de atenção, sem chegar ao banco.
so_atencao() {
  printf '%s' "$TITULOS" | grep -qx 'ATENÇÃO' || falha "$1: sem a mensagem de atenção (títulos: $TITULOS)"
  ! printf '%s' "$TITULOS" | grep -qvx 'ATENÇÃO' || falha "$1: outra mensagem além da de atenção (títulos: $TITULOS)"
}

programa_escreve_ini "Servidor=$(head -c 1048576 /dev/zero | tr '\0' 'x')"
confere_mega Servidor
inicia_com "servidor de 1 MB"
so_atencao "servidor de 1 MB"

programa_escreve_ini "Senha=segredo$(head -c 1048576 /dev/zero | tr '\0' 'x')"
confere_mega Senha
inicia_com "senha de 1 MB"
so_atencao "senha de 1 MB"
! grep -q segredo "$PROGRAMA_PASTA/programa.log" || falha "senha de 1 MB: a senha apareceu na saída"

rm -f "$PROGRAMA_PASTA/velmora.INI"
inicia_com "sem arquivo"

# Nome da empresa de 1 MB: lido inteiro, o início chega ao login.
programa_escreve_ini "EmpNome=$(head -c 1048576 /dev/zero | tr '\0' 'E')"
confere_mega EmpNome
: > "$PROGRAMA_PASTA/programa.log"
programa_inicia
programa_espera_janela "Login" 30
echo "nome da empresa de 1 MB: login aberto"
encerra_programa() { kill -TERM "$PROGRAMA_PID" 2>/dev/null; programa_espera_fim "$PROGRAMA_PID" 10; }
encerra_programa

# Papel de parede que é um dispositivo sem fim e cor de fundo que não é cor: a janela principal
# abre depois do login, com o fundo padrão.
programa_escreve_ini "PathPapelParede=/dev/zero" "CorFundo=\$ZZ'; DROP TABLE CAIXA; --"
: > "$PROGRAMA_PASTA/programa.log"
programa_inicia
programa_login
programa_espera_janela "Sistema de Estacionamento - Quorvane - Versão 1.0.0.4" 30
echo "papel de parede /dev/zero e cor inválida: janela principal aberta"
encerra_programa
echo "OK"
