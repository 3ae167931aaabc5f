#include "base/Campos.h"
#include "core/untFuncoes.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextCursor>

namespace {
// Corta no tamanho sem deixar meio caractere: um emoji são duas posições do texto, e a metade
// que sobrasse no corte viraria "?" no banco.
QString CortaTexto(const QString& texto, int tamanho)
{
    if (texto.size() <= tamanho) return texto;
    return texto.left(texto.at(tamanho - 1).isHighSurrogate() ? tamanho - 1 : tamanho);
}

// Metade de emoji sem a outra (colada de outro programa ou cortada) não tem como ir ao banco:
// sai do texto.
QString SemMetades(QString texto)
{
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        const bool inteiro = c.isHighSurrogate() ? i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()
            : c.isLowSurrogate()                 ? i > 0 && texto.at(i - 1).isHighSurrogate()
                                                 : true;
        if (!inteiro) texto.remove(i, 1);
    }
    return texto;
}

class ValidadorTexto : public QValidator {
public:
    ValidadorTexto(QLineEdit* campo, bool maiusculo) : QValidator(campo), campo(campo), maiusculo(maiusculo) {}
    State validate(QString& texto, int& posicao) const override
    {
        // O campo já cortou o texto colado no tamanho; as maiúsculas podem crescer ("ß" vira "SS").
        if (maiusculo) texto = CortaTexto(texto.toUpper(), campo->maxLength());
        texto = SemMetades(texto);
        posicao = qMin(posicao, int(texto.size()));
        return Acceptable;
    }

private:
    QLineEdit* campo;
    bool maiusculo;
};

class ValidadorSemControles : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        for (QChar c : texto)
            if (c.category() == QChar::Other_Control) return Invalid;
        return Acceptable;
    }
};
}

void SemControles(QLineEdit* campo)
{
    campo->setValidator(new ValidadorSemControles(campo));
}

void CampoMaiusculo(QLineEdit* campo, int tamanho)
{
    campo->setValidator(new ValidadorTexto(campo, true));
    if (tamanho > 0) campo->setMaxLength(tamanho);
}

void CampoTexto(QLineEdit* campo, int tamanho)
{
    campo->setValidator(new ValidadorTexto(campo, false));
    if (tamanho > 0) campo->setMaxLength(tamanho);
}

void LimitaTexto(QPlainTextEdit* campo, int tamanho)
{
    QObject::connect(campo, &QPlainTextEdit::textChanged, campo, [campo, tamanho] {
        const QString texto = campo->toPlainText();
        const QString inteiro = SemMetades(texto);
        if (inteiro != texto) {
            // Caso raro (texto colado com metade de emoji): o campo recebe o texto consertado;
            // a nova mudança volta aqui já sem nada a fazer.
            campo->setPlainText(CortaTexto(inteiro, tamanho));
            campo->moveCursor(QTextCursor::End);
            return;
        }
        if (texto.size() <= tamanho) return;
        // Cada fim de linha é uma posição do documento, como o "\n" do texto.
        QTextCursor c(campo->document());
        c.setPosition(int(CortaTexto(texto, tamanho).size()));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        campo->moveCursor(QTextCursor::End);
    });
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
