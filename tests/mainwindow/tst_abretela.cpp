// Abertura de telas por AbreTela: a leitura vê a tela já fechada e ainda viva, com o que ela
// produziu; erro ao criar a tela devolve o cursor e não roda a leitura.
#include "Suporte.h"
#include "base/uFuncao.h"
#include <QApplication>
#include <QDialog>
#include <stdexcept>

namespace {
// Dialog that counts its live instances in the static vivas, so a test can tell whether the read
// callback ran before or after the screen was destroyed. valor carries the constructor argument in
// and the value edited on screen out.
class TelaContagem : public QDialog {
public:
    TelaContagem(int inicial, QWidget* pai) : QDialog(pai), valor(inicial) { ++vivas; }
    ~TelaContagem() override { --vivas; }
    int valor;
    static int vivas;
};
int TelaContagem::vivas = 0;

class TelaQueFalha : public QDialog {
public:
    // Throws from its constructor, so AbreTela fails while building the screen, before any
    // callback could receive it.
    explicit TelaQueFalha(QWidget* pai) : QDialog(pai) { throw std::runtime_error("tela sem dados"); }
};
}

class TesteAbreTela : public TesteBase {
    Q_OBJECT
private slots:
    void leituraDepoisDeFecharAntesDeDestruir_data();
    void leituraDepoisDeFecharAntesDeDestruir();
    void erroAoCriarDevolveOCursor();
};

// The same check runs once with the screen accepted and once rejected, so the read must happen
// whatever the outcome.
void TesteAbreTela::leituraDepoisDeFecharAntesDeDestruir_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("confirmada") << true;
    QTest::newRow("desistida") << false;
}

void TesteAbreTela::leituraDepoisDeFecharAntesDeDestruir()
{
    QFETCH(bool, confirma);
    // Queued before AbreTela, this handler drives the next dialog that appears. It confirms that
    // the constructor received 3, changes valor to 8 and closes the dialog.
    naProximaTela([confirma](QDialog* d) {
        auto* tela = static_cast<TelaContagem*>(d);
        QCOMPARE(tela->valor, 3); // o argumento chegou ao construtor
        tela->valor = 8;
        confirma ? tela->accept() : tela->reject();
    });
    int lido = -1, vivasNaLeitura = -1;
    bool visivelNaLeitura = true;
    // The sentinels -1 and true make a callback that never ran fail every check below.
    const int resultado = AbreTela<TelaContagem>(nullptr, AoFechar{[&](TelaContagem& tela) {
                                                     lido = tela.valor;
                                                     visivelNaLeitura = tela.isVisible();
                                                     vivasNaLeitura = TelaContagem::vivas;
                                                 }},
                                                 3);
    QCOMPARE(resultado, int(confirma ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(lido, 8);
    QVERIFY(!visivelNaLeitura);
    // The callback sees exactly one live instance and afterwards there are none. This shows it
    // runs on the closed screen before destruction.
    QCOMPARE(vivasNaLeitura, 1);
    QCOMPARE(TelaContagem::vivas, 0);
    QVERIFY(!QApplication::overrideCursor());
}

void TesteAbreTela::erroAoCriarDevolveOCursor()
{
    bool leu = false;
    // The read callback must not run and the override cursor must be gone, even though
    // construction threw.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             AbreTela<TelaQueFalha>(nullptr, AoFechar{[&](TelaQueFalha&) { leu = true; }}));
    QVERIFY(!leu);
    QVERIFY(!QApplication::overrideCursor());
}

QObject* novoTesteAbreTela() { return new TesteAbreTela; }

#include "tst_abretela.moc"
