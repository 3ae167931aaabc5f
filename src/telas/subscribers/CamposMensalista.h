#pragma once
// Campos comuns às telas de mensalistas: dinheiro digitado, placa e a lista de tipos.
#include "core/Moeda.h"
#include <QStringList>

class QLineEdit;

// Dinheiro: até nove dígitos inteiros e dois decimais, vírgula ou ponto; negativo quando pedido.
void CampoDinheiro(QLineEdit* campo, bool negativo);
// Valor do campo; vazio ou inválido vale zero.
Moeda ValorDinheiro(const QLineEdit* campo);
// Placa: três letras, hífen, dígito, duas letras ou dígitos, dígito; letras maiúsculas.
void CampoPlaca(QLineEdit* campo);
// "Carro", "Moto", "Pickup": a posição é o tipo gravado (0, 1, 2).
const QStringList& TiposMensalista();
// Valor para um campo de dinheiro: decimais com vírgula, sem separador de milhar.
QString TextoDinheiro(Moeda valor);
