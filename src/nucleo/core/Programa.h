#pragma once
// Pontos do ambiente que os testes substituem: fim do programa, pasta do executável
// e o comando que entrega um arquivo à impressora padrão.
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
}
