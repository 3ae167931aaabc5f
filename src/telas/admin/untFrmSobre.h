#pragma once
// Sobre o sistema: nome, versão e a memória física da máquina.
#include "base/TelaBase.h"
#include <QPixmap>

class QLabel;

class TFrmSobre : public TelaBase {
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget* pai = nullptr);

    // Memória física total da máquina, em bytes (0 quando não se sabe).
    static qint64 MemoriaFisica();
    // "8.192 MB": megabytes arredondados, com o separador de milhar regional.
    static QString TextoMemoria(qint64 bytes);
    // A figura do programa (também a do splash).
    static QPixmap Figura(int lado);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    QLabel* lblMemoria = nullptr;
};
