#include "base/Campos.h"
#include "core/untFuncoes.h"
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
class ValidadorMaiusculo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};
}

void CampoMaiusculo(QLineEdit* campo, int tamanho)
{
    campo->setValidator(new ValidadorMaiusculo(campo));
    if (tamanho > 0) campo->setMaxLength(tamanho);
}

void CampoInteiro(QLineEdit* campo, bool negativo, const QString& inicial)
{
    // Só dígitos (até nove, cabe num inteiro), sem separador de milhar; sinal quando cabe negativo.
    const QString padrao = negativo ? QStringLiteral("-?\\d{0,9}") : QStringLiteral("\\d{0,9}");
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), campo));
    campo->setText(inicial);
}

int ValorInteiro(const QLineEdit* campo)
{
    return campo->text().trimmed().toInt();
}

const QStringList& TiposVeiculo()
{
    static const QStringList tipos{QStringLiteral("C-CARRO"), QStringLiteral("M-MOTO"), QStringLiteral("P-PICKUP")};
    return tipos;
}

int IndiceCodigo(const QStringList& lista, const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (int i = 0; i < lista.size(); ++i)
        if (SeparaTexto(lista[i], QStringLiteral("-")) == c) return i;
    return -1;
}
