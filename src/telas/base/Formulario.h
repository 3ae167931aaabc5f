#pragma once
// Montagem das telas de formulário: as linhas (rótulo, campo) no alto, o que vier no meio e a
// linha de botões alinhada à direita.
#include <QString>
#include <initializer_list>
#include <utility>

class QLineEdit;
class QPushButton;
class QWidget;

// Campo de texto da tela com o nome de objeto dado.
QLineEdit* NovoCampo(QWidget* tela, const char* nome);
// Monta a tela em coluna: o formulário, os widgets do meio e os botões, nesta ordem.
void MontaFormulario(QWidget* tela, std::initializer_list<std::pair<QString, QWidget*>> linhas,
                     std::initializer_list<QPushButton*> botoes, std::initializer_list<QWidget*> meio = {});
// Ordem do Tab na sequência dada.
void OrdemTab(std::initializer_list<QWidget*> sequencia);
