#pragma once
// Apoio dos testes de administração e da janela principal: operadores, caixa, login e telas modais.
#include "Telas.h"
#include <QList>
#include <functional>
#include <QString>

class QDialog;

// Cria o operador por PROC_USUARIOS (senha em resumo) com todos os módulos liberados,
// menos os negados (gravados 1) e os sem linha; devolve o ID_USUARIO.
int CriaUsuarioTeste(const QString& nome, const QString& senha, const QList<int>& negados = {},
                     const QList<int>& semLinha = {});
// Cria ADMIN (senha "senha", todos os módulos) e faz dele o usuário corrente; devolve o ID.
int AdminCorrente();
// MOD_PERMISSAO do usuário no módulo; -1 quando não há linha.
int PermissaoTeste(int usuario, int modulo);
// Abre um caixa direto na tabela, como outra estação faria.
void AbreCaixaTeste(int usuario);
// Digita nome e senha na tela de login, com Enter de campo em campo, e aperta "&Login".
void DigitaLogin(QDialog* tela, const QString& usuario, const QString& senha);
