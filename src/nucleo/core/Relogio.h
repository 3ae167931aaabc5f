#pragma once
// Data e hora correntes do programa; os testes fixam o relógio.
#include <QDateTime>

namespace Relogio {
QDateTime agora();
inline QDate hoje() { return agora().date(); }
// Texto "HH:mm:ss" da hora corrente.
QString horaTexto();
// Fixa o relógio (testes); um QDateTime inválido volta ao relógio do sistema.
void fixa(const QDateTime& momento);
}
