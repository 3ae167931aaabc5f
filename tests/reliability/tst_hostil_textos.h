#pragma once
// Textos hostis que o operador pode colar ou digitar em qualquer campo.
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

struct TextoHostil {
    const char* nome;
    QString valor;
};

inline const QList<TextoHostil>& TextosHostis()
{
    // Texto longo com o índice a cada dez caracteres: um corte mostra onde aconteceu.
    static const QString longo = [] {
        QString t;
        for (int i = 0; t.size() < 10000; ++i) t += QStringLiteral("%1").arg(i, 10, 10, QChar('-'));
        return t.left(10000);
    }();
    static const QList<TextoHostil> textos{
        {"aspas simples", QStringLiteral("O'BRIEN 'X' ''")},
        {"aspas duplas", QStringLiteral("\"CITADO\" \"\"")},
        {"sql drop", QStringLiteral("'; DROP TABLE VEICULOS; --")},
        {"sql or", QStringLiteral("1' OR '1'='1")},
        {"porcento e sublinhado", QStringLiteral("100% _X_ %%")},
        {"barra invertida", QStringLiteral("C:\\TEMP\\X \\' \\%")},
        {"10000 caracteres", longo},
        {"controles", QStringLiteral("A\tB\nC\rD") + QChar(0x01) + QStringLiteral("E") + QChar(0x7f) + QStringLiteral("F")},
        {"nul", QStringLiteral("ANTES") + QChar(0) + QStringLiteral("DEPOIS")},
        // Numa placa, o NUL ocuparia uma posição da máscara e a placa pareceria completa.
        {"nul na placa", QStringLiteral("ABC1") + QChar(0) + QStringLiteral("23")},
        {"direita para esquerda", QStringLiteral("مرحبا שלום ") + QChar(0x202E) + QStringLiteral("ABC")},
        {"emoji", QStringLiteral("CARRO 🚗 MOTO 🏍 😀")},
        // Quatro bytes em UTF-8 e dois em UTF-16: o corte no tamanho do campo pode cair no meio de um.
        {"emoji longo", QString(QStringLiteral("😀")).repeated(600)},
        // Metades de emoji soltas (texto colado de um programa que as separou).
        {"meio emoji", QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B") + QChar(0xDE00) + QStringLiteral("C")},
        // "ß" vira "SS" em maiúsculas: o texto cresce depois do corte no tamanho do campo.
        {"cresce em maiúsculas", QString(QChar(0x00DF)).repeated(300)},
        {"vazio", QString()},
        {"só espaços", QStringLiteral("     ")},
    };
    return textos;
}

// A contagem que o README cita: quantos textos hostis cada campo recebeu nesta execução.
inline void MostraTentados(const QMap<QString, int>& tentados)
{
    qInfo("Entradas hostis tentadas por campo:");
    for (auto it = tentados.cbegin(); it != tentados.cend(); ++it)
        qInfo("  %-40s %d", qPrintable(it.key()), it.value());
}
