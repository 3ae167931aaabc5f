#pragma once
// Junta as tabelas das pastas de telas: os comandos que cada pasta abre e as linhas do
// quadro de início que são suas.
#include "base/TabelaTelas.h"
#include <QStringList>

// Liga os comandos das pastas à janela principal. Devolve os nomes que a janela recusou
// (comando que não existe na tabela da janela ou que ela abre por conta própria).
QStringList RegistraTelas();
// Desliga todos os comandos das pastas.
void DesligaTelas();

// O quadro das telas criadas no início depois da principal, na ordem do quadro.
QList<TelaInicial> TelasIniciais();
