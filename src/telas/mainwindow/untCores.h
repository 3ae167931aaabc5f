#pragma once
// Cor de fundo como texto do INI: um dos vinte nomes (clBlue...) ou "$00BBGGRR".
#include <QColor>
#include <QString>

// O texto gravado: o nome quando a cor tem um, senão "$" e oito dígitos hexadecimais 00BBGGRR.
QString TextoDaCor(const QColor& cor);
// Aceita os nomes em qualquer caixa, um inteiro decimal ou "$" hexadecimal (00BBGGRR).
// Texto que não é cor: QColor inválida.
QColor CorDoTexto(const QString& texto);
