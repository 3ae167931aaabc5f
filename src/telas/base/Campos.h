#pragma once
// Campos de edição usados pelas telas de cadastro.
#include <QPushButton>
#include <QString>
#include <QStringList>
#include "base/uFuncao.h"
#include <type_traits>

class QLineEdit;
class QPlainTextEdit;

// Texto convertido em maiúsculas enquanto se digita; tamanho > 0 limita ao tamanho da coluna.
// Metade de emoji solta (colada ou cortada) sai do campo.
void CampoMaiusculo(QLineEdit* campo, int tamanho = 0);
// O mesmo, sem mudar as letras.
void CampoTexto(QLineEdit* campo, int tamanho = 0);
// Recusa o texto com caracteres de controle (NUL, tabulação, quebra de linha). Numa placa com
// máscara, um deles colado ocuparia uma posição e a placa gravada não seria digitável de novo.
void SemControles(QLineEdit* campo);
// Texto de várias linhas limitado ao tamanho da coluna: o que passa é cortado; metade de emoji
// solta sai.
void LimitaTexto(QPlainTextEdit* campo, int tamanho);
// Campo inteiro: só dígitos (com sinal quando aceita negativo) e o texto inicial dado.
void CampoInteiro(QLineEdit* campo, bool negativo, const QString& inicial = QStringLiteral("0"));
// Valor de um campo inteiro; vazio ou só o sinal vale 0.
int ValorInteiro(const QLineEdit* campo);
// Lista dos tipos de veículo: "C-CARRO", "M-MOTO", "P-PICKUP".
const QStringList& TiposVeiculo();
// Posição, numa lista como a de tipos, do texto cujo código (antes do "-") é o dado; -1 se nenhum.
int IndiceCodigo(const QStringList& lista, const QString& codigo);

// Botão da tela com o nome de objeto e a ação do clique (um membro da tela ou uma função
// sem argumentos), guardada por ExecutaPasso.
template <typename Tela, typename Acao>
QPushButton* NovoBotao(Tela* tela, const char* nome, const QString& texto, Acao acao)
{
    auto* b = new QPushButton(texto, tela);
    b->setObjectName(QString::fromLatin1(nome));
    QObject::connect(b, &QPushButton::clicked, tela, [tela, acao] {
        ExecutaPasso([&] {
            if constexpr (std::is_member_function_pointer_v<Acao>) (tela->*acao)();
            else acao();
        });
    });
    return b;
}
