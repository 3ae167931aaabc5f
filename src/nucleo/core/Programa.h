#pragma once
// Pontos do ambiente que os testes substituem: fim do programa, pasta do executável
// e o comando que entrega um arquivo à impressora padrão. E o fim do processo por qualquer
// caminho: sinal, exit() de uma biblioteca (a perda da tela) ou o fim de main.
#include <QString>
#include <QStringList>
#include <functional>

namespace Programa {
// Pede o fim do programa quando a ação em curso terminar.
void Encerra(int codigo = 0);
// Troca a rotina de fim (testes); devolve a anterior.
std::function<void(int)> TrocaEncerramento(std::function<void(int)> rotina);
// Quantas vezes o fim foi pedido desde o início (ou desde ZeraEncerramentos).
int Encerramentos();
void ZeraEncerramentos();

// Pasta do executável, com a barra final; os testes apontam para outra.
QString Diretorio();
void FixaDiretorio(const QString& pasta);

// Comando de impressão (padrão "lp"); os testes apontam para um gravador.
QString ComandoImpressao();
void FixaComandoImpressao(const QString& comando);
// Entrega o arquivo à impressora padrão sem esperar nem relatar falha.
void EntregaImpressora(const QString& arquivo);

// Fim do processo. Uma rotina de fim ordenado (desfazer a transação aberta, desconectar,
// encerrar o motor) roda uma vez só, num ponto nosso, e o processo sai sem rodar os
// destrutores globais das bibliotecas (o do motor embarcado ficava girando sem fim quando o
// fim vinha de dentro de um exit()).
// Bloqueia TERM, INT e HUP em todas as threads: chamar no começo de main, antes de qualquer
// thread existir (as threads herdam o bloqueio, e o tratador que o motor instala nunca roda).
// SIGPIPE passa a ser ignorado: escrever num canal fechado devolve erro.
void BloqueiaSinaisFim();
// Passa a atender os sinais de fim pelo laço de eventos, qualquer que seja o laço em curso
// (também o de uma caixa de mensagem): fim ordenado e saída com código 0.
void AtendeSinaisFim();
void FixaFimOrdenado(std::function<void()> rotina);
// Faz exit(), chamado de onde for, passar primeiro pelo fim ordenado. O registro mais novo
// roda antes dos destrutores das bibliotecas carregadas até ali: chamar de novo depois que o
// motor do banco for carregado.
void RegistraFimEmExit();
// Roda o fim ordenado (só na primeira vez) e termina o processo com o código.
[[noreturn]] void Termina(int codigo);
}
