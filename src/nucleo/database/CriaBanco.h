#pragma once
// Criação de um banco pronto: esquema, procedimentos, módulos e o primeiro operador.
#include "core/BancoFirebird.h"

// Os scripts do banco, na ordem de aplicação.
QStringList ScriptsBanco();
// Aplica os scripts numa conexão a um banco vazio, confirmando cada comando.
void CriaEstrutura(Conexao& c);
// Reaplica a exceção das recusas e os procedimentos num banco que já existe: um banco criado por
// uma versão anterior passa a ter os corpos desta. Tabelas e dados não mudam.
void AtualizaProcedimentos(Conexao& c);
// Cria o primeiro operador com todos os módulos liberados; devolve o seu ID_USUARIO.
int CriaPrimeiroOperador(Conexao& c, const QString& nome, const QString& senha);

// Cria o arquivo (ou o banco no servidor), a estrutura e o primeiro operador.
// Nada fica para trás quando algo falha: o banco criado pela metade é apagado.
int CriaBancoCompleto(const QString& nome, const QString& usuario, const QString& senha,
                      const QString& operador, const QString& senhaOperador, bool escritaForcada = true);
