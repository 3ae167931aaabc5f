#pragma once
// Senhas dos operadores: só o resumo Argon2id (libsodium) é guardado, nunca o texto digitado.
#include <QString>

QString ResumoSenha(const QString& senha);
bool SenhaConfere(const QString& digitada, const QString& resumo);
