#pragma once
// Resumo dos caixas fechados de um período, com a grade e o relatório impresso.
#include "reports/uRelPadrao.h"
#include <QDate>

class QDateEdit;
class QPushButton;
class QTableView;

class TFRMRelAtendParkPeriodo : public TfrmRelPadrao {
    Q_OBJECT
public:
    explicit TFRMRelAtendParkPeriodo(QWidget* pai = nullptr);

private:
    void montaTela();
    void Button1Click();
    void Button2Click();
    bool executarFiltro(const QDate& inicial, const QDate& final);

    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTableView* dbgrd1 = nullptr;
};
