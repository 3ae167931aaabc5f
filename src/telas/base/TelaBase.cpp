#include "base/TelaBase.h"
#include "base/uFuncao.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

TelaBase::TelaBase(QWidget* pai, bool mantemNaTela) : QDialog(pai), mantem(mantemNaTela)
{
    connect(qApp, &QApplication::focusChanged, this, &TelaBase::corDoFoco);
}

TelaBase::~TelaBase()
{
    // Ao destruir os filhos, o QWidget ainda muda o foco; a tela já não pode responder.
    disconnect(qApp, &QApplication::focusChanged, this, &TelaBase::corDoFoco);
}

void TelaBase::corDoFoco(QWidget* antes, QWidget* agora)
{
    if (antes && isAncestorOf(antes)) CorCampo(antes, QStringLiteral("S"));
    if (agora && isAncestorOf(agora)) CorCampo(agora, QStringLiteral("E"));
    focoMudou(antes, agora);
}

void TelaBase::focoMudou(QWidget*, QWidget*) {}

void TelaBase::showEvent(QShowEvent* e)
{
    // Botões sem "auto default": o Enter segue a regra da tela, não o botão padrão do diálogo.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QDialog::showEvent(e);
}

void TelaBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget())) {
            e->accept();
            if (b->isEnabled()) b->click();
            return;
        }
        ProximoCampo(this, e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        teclaEsc();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TelaBase::teclaEsc()
{
    reject();
}

void TelaBase::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    if (mantem && isVisible()) MantemNaTela(this);
}
