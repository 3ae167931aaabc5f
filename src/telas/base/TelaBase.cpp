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

namespace {
int teclaDoPasso(int tecla)
{
    return tecla == Qt::Key_Return ? int(Qt::Key_Enter) : tecla;
}
}

void TelaBase::aoEnter(QWidget* campo, std::function<void()> passo)
{
    aoTecla(Qt::Key_Enter, campo, std::move(passo));
}

void TelaBase::aoEsc(QWidget* campo, std::function<void()> passo)
{
    aoTecla(Qt::Key_Escape, campo, std::move(passo));
}

void TelaBase::aoTecla(int tecla, QWidget* campo, std::function<void()> passo)
{
    passos.insert({teclaDoPasso(tecla), campo}, std::move(passo));
}

void TelaBase::rodaPasso(const std::function<void()>& passo)
{
    ExecutaPasso(passo);
}

void TelaBase::keyPressEvent(QKeyEvent* e)
{
    const int tecla = teclaDoPasso(e->key());
    // Do campo em foco até a tela: vale o primeiro passo achado.
    for (QWidget* w = focusWidget() ? focusWidget() : this; w; w = w == this ? nullptr : w->parentWidget()) {
        const auto p = passos.constFind({tecla, w});
        if (p == passos.cend()) continue;
        e->accept();
        // Cópia: o passo pode trocar os passos da tela ou fechá-la.
        const std::function<void()> passo = *p;
        rodaPasso(passo);
        return;
    }
    if (tecla == Qt::Key_Enter) {
        e->accept();
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget())) {
            if (b->isEnabled()) b->click();
            return;
        }
        ProximoCampo(this, e);
        return;
    }
    if (tecla == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TelaBase::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    if (mantem && isVisible()) MantemNaTela(this);
}
