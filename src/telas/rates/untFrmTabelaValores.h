#pragma once
// As faixas de horas de uma tabela de cobrança, lado a lado para carro, moto e pickup.
#include "base/TelaBase.h"

class GradeConsulta;
class QLabel;

class TfrmTabelaValores : public TelaBase {
    Q_OBJECT
public:
    // A tabela: id, nome e a letra de cobrança ("S" na saída, "E" na entrada).
    TfrmTabelaValores(int idTabela, const QString& nomeTabela, const QString& cobranca, QWidget* pai = nullptr);

    void CarregaValores();
    // Tipo "C", "M" ou "P".
    void InsereValor(const QString& tipo);
    void ExcluiValor(const QString& tipo);

protected:

private:
    void montaTela();
    GradeConsulta* grade(const QString& tipo) const;
    void focoMudou(QWidget* antes, QWidget* agora) override;

    int IdTabela;
    QString NomeTabela;
    QString Cobranca;
    QLabel* txtNomeTabela = nullptr;
    GradeConsulta* dbgCarro = nullptr;
    GradeConsulta* dbgMoto = nullptr;
    GradeConsulta* dbgPickup = nullptr;
    QLabel* pnlTeclas = nullptr;
    QLabel* pnlAcoes = nullptr;
};
