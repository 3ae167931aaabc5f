#pragma once
// Relatórios de texto em 48 colunas: a lista de linhas (ListaRelatorio) com cabeçalho e rodapé,
// a impressão pelo canal dos recibos e a montagem dos dois relatórios do menu.
// Mostrar o relatório é das telas: veja untFrmRelatorios.h (RodapeRelatorio, Relatorio).
#include <QString>
#include <QTime>

// Número à direita na coluna; um número maior que a coluna sai inteiro e empurra a linha
// (cortar trocaria o valor).
QString NumeroDireita(const QString& texto, int largura);

// Nova lista: empresa, endereço, régua, título centralizado, régua.
void CabecalhoRelatorio(const QString& titulo);
void LinhaRelatorio(const QString& texto = {});
// Acrescenta o rodapé (duas linhas vazias, régua, data e hora alinhadas em 47, régua).
void MontaRodapeRelatorio(const QTime& hora);

// Imprime a lista pelo canal dos recibos, com o avanço de papel. false: canal indisponível
// (o aviso já foi mostrado) e nada escrito.
bool ImprimeRelatorio();

// Montam a lista inteira, rodapé incluído, com a hora corrente.
void MontaMensalistasAtraso();
// Tipo "C" carro, "M" moto, "P" pickup. Tabela vazia: só o rodapé.
void MontaValoresHora(const QString& tipo);
