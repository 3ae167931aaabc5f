#pragma once
// Campos comuns às telas do caixa.
#include <utility>

class QLineEdit;
class QWidget;

// Data e saldo inicial do caixa aberto, só para ver: txtData e txtInicio (alinhado à direita).
std::pair<QLineEdit*, QLineEdit*> CamposDataSaldo(QWidget* tela);
