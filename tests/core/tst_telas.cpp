#include "core/Programa.h"
#include "Suporte.h"
#include "base/TelaBase.h"
#include "base/uFuncao.h"
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Tela mínima: dois campos e um botão que conta os cliques.
class TelaExemplo : public TelaBase {
public:
    explicit TelaExemplo(QWidget* pai = nullptr) : TelaExemplo(0, pai) {}
    TelaExemplo(int id, QWidget* pai) : TelaBase(pai), id(id)
    {
        setObjectName("TelaExemplo");
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"txtUm", "txtDois"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(n);
            l->addWidget(e);
        }
        auto* b = new QPushButton("&Salvar", this);
        b->setObjectName("btnSalvar");
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this] { ++cliques; });
    }
    int id;
    int cliques = 0;
};
}

class TesteTelas : public TesteBase {
    Q_OBJECT
private slots:
    void enterPassaAoProximoCampo();
    void escFechaTela();
    void erroNaoTratadoTerminaSoAAcao();
    void abreTelaLiberaAoFechar();
};

void TesteTelas::enterPassaAoProximoCampo()
{
    TelaExemplo t;
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    auto* um = t.findChild<QLineEdit*>("txtUm");
    auto* dois = t.findChild<QLineEdit*>("txtDois");
    auto* botao = t.findChild<QPushButton*>("btnSalvar");
    um->setFocus();
    QCOMPARE(um->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
    QTest::keyClick(um, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dois);
    QVERIFY(um->palette().color(QPalette::Base) != QColor(0xFF, 0xFF, 0xE1));
    QCOMPARE(t.cliques, 0);
    QTest::keyClick(dois, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), botao);
    QTest::keyClick(botao, Qt::Key_Return);
    QCOMPARE(t.cliques, 1);
    QVERIFY(t.isVisible());
}

void TesteTelas::escFechaTela()
{
    TelaExemplo t;
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.findChild<QLineEdit*>("txtUm")->setFocus();
    QTest::keyClick(t.findChild<QLineEdit*>("txtUm"), Qt::Key_Escape);
    QVERIFY(!t.isVisible());
    QCOMPARE(t.result(), int(QDialog::Rejected));
}

void TesteTelas::erroNaoTratadoTerminaSoAAcao()
{
    TelaExemplo t;
    auto* b = t.findChild<QPushButton*>("btnSalvar");
    connect(b, &QPushButton::clicked, &t, [] { throw std::runtime_error("Falha de gravação no arquivo."); });
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    dialogos->espera("Falha de gravação no arquivo.");
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(dialogos->mostradas.last().titulo, QString("Error"));
    QVERIFY(t.isVisible());
    QCOMPARE(Programa::Encerramentos(), 0);
}

void TesteTelas::abreTelaLiberaAoFechar()
{
    QWidget pai;
    QPointer<TelaExemplo> vista;
    int id = -1;
    QWidget* paiVisto = nullptr;
    bool visivel = false;
    naProximaTela([&](QDialog* d) {
        vista = static_cast<TelaExemplo*>(d);
        id = vista->id;
        paiVisto = d->parentWidget();
        visivel = d->isVisible();
        d->accept();
    });
    // O id chega pelo construtor, junto com o pai.
    QCOMPARE(AbreTela<TelaExemplo>(&pai, 42), int(QDialog::Accepted));
    QCOMPARE(id, 42);
    QCOMPARE(paiVisto, &pai);
    QVERIFY(visivel);
    QVERIFY(vista.isNull());
    QVERIFY(pai.findChildren<TelaExemplo*>().isEmpty());
}

QObject* novoTesteTelas() { return new TesteTelas; }
#include "tst_telas.moc"
