// Textos hostis em cada campo de texto que grava no banco: o texto fica gravado exatamente como o
// campo mostra (cortado no tamanho da coluna) ou é recusado com mensagem e o banco não muda.
// Nada de erro técnico do banco nem caixa de erro geral.
#include "Cenario.h"
#include "Dados.h"
#include "Suporte.h"
#include "Telas.h"
#include "base/Campos.h"
#include "UsuariosTeste.h"
#include "tst_hostil_textos.h"
#include "base/uFuncao.h"
#include "caixa/untFrmLancamentoCaixa.h"
#include "core/untDm.h"
#include "core/untVariaveis.h"
#include "database/CriaBanco.h"
#include "desk/ValoresMesa.h"
#include "desk/untFrmConsultaLancamentos.h"
#include "admin/untFrmLogin.h"
#include "admin/untFrmPermissaoUsuario.h"
#include "caixa/untFrmAberturaCaixa.h"
#include "desk/untFrmEditVeiculos.h"
#include "desk/untFrmFechaLancamento.h"
#include "desk/untFrmPegaCarinbo.h"
#include "desk/untFrmSenhaDia.h"
#include "desk/untFrmVagasDisponiveis.h"
#include "printing/untFrmAjusteBobina.h"
#include "rates/untFrmCarenciaMinutos.h"
#include "rates/untFrmPegaValoresHoras.h"
#include "rates/untFrmTabelaPadrao.h"
#include "subscribers/untFrmEditaVeiculosMensalistas.h"
#include "subscribers/untFrmPagamentoMensalista.h"
#include "desk/untFrmExclusaoLancamento.h"
#include "desk/untFrmLancamentos.h"
#include "desk/untFrmVeiculosProcurados.h"
#include "rates/untFrmConvenio.h"
#include "rates/untFrmManutencaoTabelaValores.h"
#include "subscribers/Mensalistas.h"
#include "subscribers/untFrmEditMensalista.h"
#include "utilities/untFrmAgenda.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QValidator>

namespace {

// Um campo de texto de uma tela e o caminho até gravá-lo.
struct CampoHostil {
    QString tabela, coluna;  // onde o texto é gravado
    const char* controle;    // nome do campo na tela
    // Only the mensalista entries set this, so their saved text is compared with the shown text
    // trimmed.
    bool apara;              // a tela grava o texto sem os brancos das pontas
    std::function<void()> prepara;           // dados de partida
    std::function<void()> abre;              // abre a tela (modal)
    std::function<void(QDialog*)> entra;     // leva a tela até o campo
    std::function<void(QDialog*)> grava;     // completa os outros campos e grava
    // Most queries sort by id in descending order so the first row is the one just saved; the
    // queries without ORDER BY take the first row returned.
    QString le;                              // o texto gravado (última linha da tabela)
};

void clica(QDialog* tela, const char* botao)
{
    // Controle looks the button up by object name on the screen, and the click runs the save or
    // step synchronously.
    Controle<QPushButton>(tela, botao)->click();
}

void texto(QDialog* tela, const char* campo, const QString& valor)
{
    // setText skips the paste path and is only used for the other fields a screen needs before it
    // saves.
    Controle<QLineEdit>(tela, campo)->setText(valor);
}

const QMap<QString, CampoHostil>& Campos()
{
    // Built once, on the first call, by this lambda; the map keys are the row labels, so rows come
    // out in the keys' sorted order.
    static const QMap<QString, CampoHostil> campos = [] {
        QMap<QString, CampoHostil> c;
        // For screens whose field can be used as soon as they open.
        const auto nada = [](QDialog*) {};
        c.insert(QStringLiteral("modelo: nome"),
                 {QStringLiteral("VEICULOS"), QStringLiteral("VEI_NOME"), "txtVeiculo", false, [] {},
                  [] { AbreTela<TfrmEditVeiculos>(nullptr); }, nada, [](QDialog* t) { clica(t, "btnSalvar"); },
                  QStringLiteral("SELECT VEI_NOME FROM VEICULOS ORDER BY ID_VEICULO DESC")});
        c.insert(QStringLiteral("tabela de cobrança: descrição"),
                 {QStringLiteral("TABELA_COBRANCA"), QStringLiteral("TAB_DESCRICAO"), "txtTabela", false, [] {},
                  [] { AbreTela<TfrmManutencaoTabelaValores>(nullptr); }, [](QDialog* t) { clica(t, "btnNovo"); },
                  [](QDialog* t) { clica(t, "btnSalvar"); },
                  QStringLiteral("SELECT TAB_DESCRICAO FROM TABELA_COBRANCA ORDER BY ID_TABELA DESC")});
        c.insert(QStringLiteral("convênio: nome"),
                 {QStringLiteral("CONVENIO"), QStringLiteral("CONV_NOME"), "txtConvenio", false, [] {},
                  [] { AbreTela<TfrmmanutencaoConvenio>(nullptr); }, [](QDialog* t) { clica(t, "btnNovo"); },
                  [](QDialog* t) {
                      // The time field gets "30" before saving, so only the name field carries the
                      // hostile text.
                      texto(t, "txtTempo", QStringLiteral("30"));
                      clica(t, "btnSalvar");
                  },
                  QStringLiteral("SELECT CONV_NOME FROM CONVENIO ORDER BY ID_CONVENIO DESC")});
        // Captures the map by reference and adds one entry per control and column, all reading
        // back the newest MENSALISTAS row.
        const auto mensalista = [&](const char* controle, const char* coluna) {
            c.insert(QStringLiteral("mensalista: %1").arg(QLatin1String(coluna)),
                     {QStringLiteral("MENSALISTAS"), QLatin1String(coluna), controle, true, [] {},
                      [] {
                          // O código proposto, como a lista propõe ao incluir.
                          CodigoMensalista = ProximoCodigoMensalista();
                          AbreTela<TfrmEditMensalista>(nullptr);
                      },
                      [](QDialog*) {},
                      [controle](QDialog* t) {
                          // The name gets "FULANO" only when the name is not the field under test,
                          // so the pasted text is never overwritten.
                          if (qstrcmp(controle, "txtNome") != 0) texto(t, "txtNome", QStringLiteral("FULANO"));
                          texto(t, "txtValor", QStringLiteral("100,00"));
                          clica(t, "btnSalvar");
                      },
                      QStringLiteral("SELECT %1 FROM MENSALISTAS ORDER BY ID_MENSALISTA DESC").arg(QLatin1String(coluna))});
        };
        mensalista("txtNome", "MEN_NOME");
        mensalista("txtEndereco", "MEN_ENDERECO");
        mensalista("txtTelefone", "MEN_TELEFONE");
        // Opens a cashier for the current administrator and loads its data; the credit, withdrawal
        // and exclusion entries all use it.
        const auto caixaAberto = [] {
            AbreCaixaTeste(AdminCorrente());
            Dm->DadosCaixa();
        };
        // The credit and withdrawal screens get an amount of "10,00" and are saved.
        const auto lancamento = [](QDialog* t) {
            texto(t, "txtInicio", QStringLiteral("10,00"));
            clica(t, "btnSalvar");
        };
        c.insert(QStringLiteral("crédito do caixa: descrição"),
                 {QStringLiteral("CREDITOCAIXA"), QStringLiteral("CRE_DESCRICAO"), "txtDescricao", false, caixaAberto,
                  [] { AbreTela<TfrmCreditoCaixa>(nullptr); }, nada, lancamento,
                  QStringLiteral("SELECT CRE_DESCRICAO FROM CREDITOCAIXA ORDER BY ID_CREDITO DESC")});
        c.insert(QStringLiteral("retirada do caixa: descrição"),
                 {QStringLiteral("RETIRADA"), QStringLiteral("RET_DESCRICAO"), "txtDescricao", false, caixaAberto,
                  [] { AbreTela<TfrmRetiradaCaixa>(nullptr); }, nada, lancamento,
                  QStringLiteral("SELECT RET_DESCRICAO FROM RETIRADA ORDER BY ID_RETIRADA DESC")});
        const auto procurado = [&](const char* controle, const char* coluna) {
            c.insert(QStringLiteral("veículo procurado: %1").arg(QLatin1String(coluna)),
                     {QStringLiteral("VEICULO_PROCURADO"), QLatin1String(coluna), controle, false, [] {},
                      [] { AbreTela<TfrmVeiculosProcurados>(nullptr); }, [](QDialog* t) { clica(t, "btnInclui"); },
                      [controle](QDialog* t) {
                          // Whichever of plate and description is not under test is filled; then
                          // Return is pressed from the description field, which is how this screen
                          // saves.
                          if (qstrcmp(controle, "txtPlaca") != 0) texto(t, "txtPlaca", QStringLiteral("ABC-1234"));
                          else texto(t, "txtDescricao", QStringLiteral("ROUBADO"));
                          Controle<QLineEdit>(t, "txtDescricao")->setFocus();
                          Tecla(Qt::Key_Return);
                      },
                      QStringLiteral("SELECT %1 FROM VEICULO_PROCURADO").arg(QLatin1String(coluna))});
        };
        procurado("txtPlaca", "PLACA");
        procurado("txtDescricao", "MENSAGEM");
        const auto agenda = [&](const char* controle, const char* coluna) {
            c.insert(QStringLiteral("agenda: %1").arg(QLatin1String(coluna)),
                     {QStringLiteral("AGENDA"), QLatin1String(coluna), controle, false, [] {},
                      [] { AbreTela<TfrmAgenda>(nullptr); }, [](QDialog* t) { clica(t, "btnNovo"); },
                      [controle](QDialog* t) {
                          if (qstrcmp(controle, "txtNome") != 0) texto(t, "txtNome", QStringLiteral("FULANO"));
                          clica(t, "btnSalva");
                      },
                      QStringLiteral("SELECT %1 FROM AGENDA ORDER BY ID_AGENDA DESC").arg(QLatin1String(coluna))});
        };
        // Before opening, prepara adds model 1 "GOL", records an entry for plate ABC-1234 and sets
        // the globals the exclusion screen reads for it.
        c.insert(QStringLiteral("exclusão de entrada: motivo"),
                 {QStringLiteral("EXCLUSAOLANCAMENTO"), QStringLiteral("EXC_OBS"), "txtDescricao", false,
                  [caixaAberto] {
                      caixaAberto();
                      InsereModelo(1, QStringLiteral("GOL"), QStringLiteral("C"));
                      IdLancamentoExclusao = Cenario::entrada(QStringLiteral("ABC-1234"), 1, QStringLiteral("C"));
                      PlacaExclusao = QStringLiteral("ABC-1234");
                      DataEntradaExclusao = QStringLiteral("15/03/2024");
                      HoraEntradaExclusao = QStringLiteral("08:00");
                  },
                  [] { AbreTela<TfrmExclusaoLancamento>(nullptr); }, nada, [](QDialog* t) { clica(t, "btnSalvar"); },
                  QStringLiteral("SELECT EXC_OBS FROM EXCLUSAOLANCAMENTO")});
        agenda("txtNome", "AGE_NOME");
        agenda("txtEndereco", "AGE_ENDERECO");
        agenda("txtTelefones", "AGE_TELEFONES");
        return c;
    }();
    return campos;
}

// Tamanho da coluna em caracteres, como o banco o declara.
int TamanhoColuna(const QString& tabela, const QString& coluna)
{
    // The length comes from the Firebird system tables, joined through the field's source domain;
    // the names are compared as given, uppercase here.
    return LeTexto(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                  "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                   {tabela, coluna})
        .toInt();
}

QString TextoDoCampo(QWidget* campo)
{
    // Only line edits and plain text edits are read; any other widget stops the whole run with
    // qFatal, naming the widget.
    if (auto* l = qobject_cast<QLineEdit*>(campo)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) return p->toPlainText();
    qFatal("campo de tipo inesperado: %s", qPrintable(campo->objectName()));
}

// Cola o texto no campo, como o operador faria com Ctrl+V.
void Cola(QWidget* campo, const QString& valor)
{
    // Focus comes first so the key event reaches the field; pasting with Ctrl+V runs the field's
    // own mask, validator, length limit and filters, unlike setText.
    campo->setFocus();
    QGuiApplication::clipboard()->setText(valor);
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

// O texto sem as metades de emoji soltas, que os campos tiram.
QString SemMetades(const QString& s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A high half followed by a low half is copied as a pair and i++ skips the low half; a
        // lone half of either kind is dropped, so "a" followed by a lone high half becomes "a".
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) r += s.mid(i++, 2);
        else if (!s.at(i).isSurrogate()) r += s.at(i);
    }
    return r;
}

// Texto legível numa mensagem de falha: controles e caracteres fora do ASCII em \uXXXX.
QString Legivel(const QString& s)
{
    QString r;
    for (QChar c : s.left(80)) r += (c.unicode() >= 0x20 && c.unicode() < 0x7f) ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    // Strings longer than 80 characters end with "...(n)", n being the full length.
    return s.size() > 80 ? r + QStringLiteral("...(%1)").arg(s.size()) : r;
}

// Nenhum erro técnico: nem a caixa de erro geral nem o código do banco. Devolve o primeiro
// que foi mostrado; vazio sem nenhum.
QString ErroTecnico(const QList<Dialogos::Mensagem>& mostradas)
{
    // The general error box is recognised by the title "Error", and a database error by
    // "EUIBError" in its text.
    for (const Dialogos::Mensagem& m : mostradas)
        if (m.titulo == QLatin1String("Error") || m.texto.contains(QLatin1String("EUIBError")))
            return QStringLiteral("erro técnico: [%1] %2").arg(m.titulo, Legivel(m.texto));
    return {};
}

} // namespace

// Each test pastes every hostile text into one kind of field and checks what the screen saved,
// refused or showed; tentados counts attempts per field and cleanupTestCase prints them.
class TesteHostilTelas : public TesteBase {
    Q_OBJECT
private slots:
    void textoHostilNoCampo_data();
    void textoHostilNoCampo();
    void buscaDaAgenda_data();
    void buscaDaAgenda();
    void pesquisaDeModeloNaMesa_data();
    void pesquisaDeModeloNaMesa();
    void operadorComNomeOuSenhaHostil_data();
    void operadorComNomeOuSenhaHostil();
    void senhaDoDia_data();
    void senhaDoDia();
    void camposComMascaraOuValidador_data();
    void camposComMascaraOuValidador();
    void cleanupTestCase();

private:
    QMap<QString, int> tentados;
};

void TesteHostilTelas::textoHostilNoCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    // One row per Campos entry and hostile text, named "field | text".
    for (auto it = Campos().cbegin(); it != Campos().cend(); ++it)
        for (const TextoHostil& h : TextosHostis())
            QTest::addRow("%s | %s", qPrintable(it.key()), h.nome) << it.key() << h.valor;
}

void TesteHostilTelas::textoHostilNoCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    const CampoHostil& c = Campos()[campo];
    // Starts from a newly created structure, then runs the entry's own data setup.
    conectaDm(CriaEstrutura);
    c.prepara();
    // The column size is read before the screen opens; a size of 0 means the table or column name
    // is wrong.
    const int tamanho = TamanhoColuna(c.tabela, c.coluna);
    QVERIFY2(tamanho > 0, "coluna não encontrada");
    // This state snapshot, compared after the screen closes, is how the test tells whether
    // anything was written.
    const QString antes = Estado();

    QString mostrado;
    bool multilinha = false, mascara = false, completa = false;
    // The handler runs inside the modal screen opened by c.abre() and captures the locals by
    // reference, so what it records is visible once abre returns; a failing check inside it leaves
    // only the handler.
    naProximaTela(NaTela([&](QDialog* tela) {
        c.entra(tela);
        auto* w = Controle<QWidget>(tela, c.controle);
        QVERIFY2(w->isEnabled(), "campo fechado no passo de digitação");
        // Masked fields are exempt, because their length comes from the mask.
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            // O campo não aceita mais do que a coluna guarda.
            QVERIFY2(l->maxLength() <= tamanho || !l->inputMask().isEmpty(),
                     qPrintable(QStringLiteral("campo aceita %1, coluna tem %2").arg(l->maxLength()).arg(tamanho)));
        }
        multilinha = qobject_cast<QPlainTextEdit*>(w) != nullptr;
        if (auto* l = qobject_cast<QLineEdit*>(w)) mascara = !l->inputMask().isEmpty();
        Cola(w, valor);
        mostrado = TextoDoCampo(w);
        // Whether the mask or validator is satisfied is recorded before saving, for the plate
        // check below.
        if (auto* l = qobject_cast<QLineEdit*>(w)) completa = l->hasAcceptableInput();
        c.grava(tela);
    }));
    c.abre();
    tentados[campo]++;

    QVERIFY2(ErroTecnico(dialogos->mostradas).isEmpty(), qPrintable(ErroTecnico(dialogos->mostradas)));
    const QString depois = Estado();
    // If nothing changed, the screen must have said something: a silent refusal fails.
    if (depois == antes) {
        QVERIFY2(!dialogos->mostradas.isEmpty(),
                 qPrintable(QStringLiteral("nada gravado e nada dito (campo mostrava \"%1\")").arg(Legivel(mostrado))));
    } else {
        const QString gravado = LeTexto(c.le);
        // Mensalista fields are compared with the shown text trimmed, since that screen saves it
        // without the blanks at the ends.
        const QString esperado = c.apara ? mostrado.trimmed() : mostrado;
        QVERIFY2(gravado == esperado, qPrintable(QStringLiteral("gravado \"%1\", campo mostrava \"%2\"")
                                                     .arg(Legivel(gravado), Legivel(mostrado))));
        // toUcs4 counts code points, so an emoji pair counts as one character, as the column size
        // does.
        QVERIFY(gravado.toUcs4().size() <= tamanho);
        // Placa só com a máscara inteira satisfeita: a gravada pode ser digitada de novo.
        if (mascara) QVERIFY2(completa, qPrintable(QStringLiteral("placa incompleta gravada: \"%1\"").arg(Legivel(gravado))));
        // Além do corte no tamanho, o campo só muda letras para maiúsculas (e o texto de várias
        // linhas troca o fim de linha "\r" por "\n").
        QString digitado = SemMetades(valor);
        // On a multi-line field, "x\r\ny" and "x\ry" both become "x\ny", as the field shows them.
        if (multilinha) digitado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        // The shown text must be the start of the pasted text, as it is or in uppercase; "abc"
        // shown as "AB" passes because "ABC" starts with it.
        QVERIFY2(mostrado.isEmpty() || digitado.startsWith(mostrado) || digitado.toUpper().startsWith(mostrado),
                 qPrintable(QStringLiteral("campo mostrava \"%1\" para \"%2\"").arg(Legivel(mostrado), Legivel(valor))));
    }
    // Texto com letras é gravado: aspas, "%", emoji, escrita da direita para a esquerda e o texto
    // que não cabe (cortado) são dados como outros. Só brancos e controles podem ser recusados.
    const bool temControle = std::any_of(valor.cbegin(), valor.cend(), [](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7f; });
    // Text with no control character that is not blank must be kept by the field and saved; only
    // masked fields are left out of this rule.
    if (!mascara && !temControle && !valor.trimmed().isEmpty()) {
        QVERIFY2(!mostrado.trimmed().isEmpty(), "o campo perdeu o texto colado");
        QVERIFY2(depois != antes, "texto válido recusado");
    }
    // As mensagens da recusa (ou da gravação) eram esperadas: o roteiro aqui é livre.
    dialogos->problemas.clear();
    // Shown messages are also cleared, so the next row starts with none.
    dialogos->mostradas.clear();
}

void TesteHostilTelas::buscaDaAgenda_data()
{
    QTest::addColumn<QString>("valor");
    // One row per hostile text, named after it; two other tests reuse these rows.
    for (const TextoHostil& h : TextosHostis()) QTest::newRow(h.nome) << h.valor;
}

void TesteHostilTelas::buscaDaAgenda()
{
    // O nome buscado está gravado como o campo da agenda o grava (maiúsculas, 60 posições), ao
    // lado de nomes que um curinga ("%", "_") ou uma aspa mal tratada também achariam.
    QFETCH(QString, valor);
    conectaDm(CriaEstrutura);
    // A throwaway field set up like the agenda's name field gives the text the agenda would save
    // for this paste.
    QLineEdit medida;
    CampoMaiusculo(&medida, 60);
    Cola(&medida, valor);
    const QString nome = medida.text();
    const bool procuravel = !nome.trimmed().isEmpty();
    // A blank name is not saved; rows 2 and 3 are the decoys that a stray wildcard or quote would
    // also find.
    if (procuravel) Executa(QStringLiteral("INSERT INTO AGENDA (ID_AGENDA, AGE_NOME) VALUES (1, ?)"), {nome});
    Executa(QStringLiteral("INSERT INTO AGENDA (ID_AGENDA, AGE_NOME) VALUES (2, 'A OUTRA')"));
    Executa(QStringLiteral("INSERT INTO AGENDA (ID_AGENDA, AGE_NOME) VALUES (3, '1')"));

    QString achado;
    naProximaTela(NaTela([&](QDialog* tela) {
        clica(tela, "btnLocaliza");
        auto* busca = Controle<QLineEdit>(tela, "txtNomeBusca");
        Cola(busca, valor);
        // The search field must show exactly what the name field would have saved.
        QCOMPARE(busca->text(), nome);
        Tecla(Qt::Key_Return);
        // After Return, the name field shows the record found, or nothing.
        achado = Controle<QLineEdit>(tela, "txtNome")->text();
    }));
    AbreTela<TfrmAgenda>(nullptr);
    tentados[QStringLiteral("agenda: busca por nome")]++;
    QVERIFY2(ErroTecnico(dialogos->mostradas).isEmpty(), qPrintable(ErroTecnico(dialogos->mostradas)));
    if (procuravel) {
        QCOMPARE(achado, nome);
    } else {
        // A blank search finds nothing and shows exactly one message.
        QCOMPARE(achado, QString());
        QCOMPARE(dialogos->mostradas.size(), 1);
    }
    dialogos->problemas.clear();
    dialogos->mostradas.clear();
}

void TesteHostilTelas::pesquisaDeModeloNaMesa_data()
{
    // Same rows, one per hostile text.
    buscaDaAgenda_data();
}

void TesteHostilTelas::pesquisaDeModeloNaMesa()
{
    // A placa colada passa pela máscara da mesa; o modelo colado pesquisa a grade a cada letra.
    // "%" e "_" no modelo são curingas da pesquisa por parte do nome, como sempre foram: o modelo
    // gravado com o texto colado tem de estar entre os achados.
    QFETCH(QString, valor);
    TfrmLancamentos::LigaFechaLancamento({});
    TfrmLancamentos::LigaMostraProcurado({});
    LimpaValoresMesa();
    conectaDm(CriaEstrutura);
    // A cashier with id 1 dated 15/03/2024, and globals set to match, let the entry screen open
    // without asking for one.
    Executa(QStringLiteral("INSERT INTO CAIXA (ID_CAIXA, CAI_DATA, CAI_SITUACAO) VALUES (1, ?, 'A')"), {QDate(2024, 3, 15)});
    IdCaixa = 1;
    DataCaixa = QStringLiteral("15/03/2024");
    // Printing goes to a file in the test folder; 50 spaces of each type leave room for an entry.
    PortaImp = caminho(QStringLiteral("porta.txt"));
    VagasCarro = VagasMoto = VagasPickup = 50;
    QLineEdit medida;
    // Same check as in the agenda search, with the model field's width of 30.
    CampoMaiusculo(&medida, 30);
    Cola(&medida, valor);
    const QString modelo = medida.text();
    // A blank model is not saved; "GOL" with id 2 is always present.
    if (!modelo.trimmed().isEmpty()) InsereModelo(1, modelo, QStringLiteral("C"));
    InsereModelo(2, QStringLiteral("GOL"), QStringLiteral("C"));
    const QString antes = Estado();

    QString placaMostrada;
    QStringList achados;
    naProximaTela(NaTela([&](QDialog* tela) {
        auto* txtPlaca = Controle<QLineEdit>(tela, "txtPlaca");
        QVERIFY(EmFoco(txtPlaca));
        Cola(txtPlaca, valor);
        placaMostrada = txtPlaca->text();
        // Volta a placa e digita uma válida: o passo do modelo.
        txtPlaca->clear();
        txtPlaca->setFocus();
        QTest::keyClicks(txtPlaca, QStringLiteral("ABC1234"));
        QVERIFY(EmFoco(Controle<QComboBox>(tela, "txtTipoVeiculo")));
        Tecla(Qt::Key_Return);
        auto* txtVeiculo = Controle<QLineEdit>(tela, "txtVeiculo");
        QVERIFY(EmFoco(txtVeiculo));
        Cola(txtVeiculo, valor);
        QCOMPARE(txtVeiculo->text(), modelo);
        // The first column of the grid, after the paste has searched.
        achados = Coluna(Controle<GradeConsulta>(tela, "dbgrd1"), 0);
    }));
    AbreLancamentos(nullptr);
    tentados[QStringLiteral("mesa: placa")]++;
    tentados[QStringLiteral("mesa: pesquisa de modelo")]++;
    QVERIFY2(ErroTecnico(dialogos->mostradas).isEmpty(), qPrintable(ErroTecnico(dialogos->mostradas)));
    // Nenhum caractere de controle entra na placa (ocuparia uma posição da máscara).
    QVERIFY2(std::none_of(placaMostrada.cbegin(), placaMostrada.cend(), [](QChar ch) { return ch.category() == QChar::Other_Control; }),
             qPrintable(Legivel(placaMostrada)));
    // The model must be among the results only when it has at least two characters and is not
    // blank.
    if (modelo.size() >= 2 && !modelo.trimmed().isEmpty()) QVERIFY2(achados.contains(modelo), qPrintable(achados.join('|')));
    // Neither the plate nor the model search may write anything.
    QCOMPARE(Estado(), antes);
    dialogos->problemas.clear();
    dialogos->mostradas.clear();
}

void TesteHostilTelas::operadorComNomeOuSenhaHostil_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    // One row per field and hostile text; the field not under test gets a fixed valid text.
    for (const char* campo : {"txtUsuario", "txtSenha"})
        for (const TextoHostil& h : TextosHostis()) QTest::addRow("%s | %s", campo, h.nome) << QString::fromLatin1(campo) << h.valor;
}

void TesteHostilTelas::operadorComNomeOuSenhaHostil()
{
    // O operador cadastrado com o nome ou a senha colados entra no sistema com o mesmo texto.
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    conectaDm(CriaEstrutura);
    const QString antes = Estado();
    // The other field gets "HOSTIL" as the name or "SENHA1" as the password.
    const bool noNome = campo == QLatin1String("txtUsuario");
    QString nome, senha;
    naProximaTela(NaTela([&](QDialog* tela) {
        auto* usuario = Controle<QLineEdit>(tela, "txtUsuario");
        auto* txtSenha = Controle<QLineEdit>(tela, "txtSenha");
        Cola(usuario, noNome ? valor : QStringLiteral("HOSTIL"));
        nome = usuario->text();
        Tecla(Qt::Key_Return);
        // A name field still enabled after Return means the name was refused, so the password step
        // is not reached.
        if (usuario->isEnabled()) return; // nome recusado
        Cola(txtSenha, noNome ? QStringLiteral("SENHA1") : valor);
        senha = txtSenha->text();
        Tecla(Qt::Key_Return);
        clica(tela, "btnLocaliza");
    }));
    AbreTela<TfrmPermissaoUsuario>(nullptr);
    tentados[QStringLiteral("operadores: ") + campo]++;
    QVERIFY2(ErroTecnico(dialogos->mostradas).isEmpty(), qPrintable(ErroTecnico(dialogos->mostradas)));
    if (Estado() == antes) {
        // Recusado com mensagem; a senha em branco não faz nada no "&Localiza", como sempre.
        QVERIFY2(!dialogos->mostradas.isEmpty() || senha.trimmed().isEmpty(), "nada gravado e nada dito");
    } else {
        // The stored name must equal the text the field showed.
        QCOMPARE(LeTexto(QStringLiteral("SELECT USU_NOME FROM USUARIOS")), nome);
        // The password must not be stored in clear text; an empty one is exempt because every
        // string contains the empty string.
        QVERIFY(!LeTexto(QStringLiteral("SELECT USU_SENHA FROM USUARIOS")).contains(senha) || senha.isEmpty());
        // O login com o mesmo texto colado entra.
        dialogos->mostradas.clear();
        // Reset to 0, so the later IdUsuario > 0 check proves this login set it.
        IdUsuario = 0;
        naProximaTela(NaTela([&](QDialog* tela) {
            // The login pastes the same texts the registration screen showed.
            Cola(Controle<QLineEdit>(tela, "edtUsuario"), nome);
            Cola(Controle<QLineEdit>(tela, "edtSenha"), senha);
            clica(tela, "btnOk");
        }));
        AbreTela<TfrmLogin>(nullptr);
        // The login must show no message; a failure prints the first one, if any.
        QVERIFY2(dialogos->mostradas.isEmpty(), qPrintable(Legivel(dialogos->mostradas.value(0).texto)));
        QCOMPARE(NomeUsuario, nome);
        QVERIFY(IdUsuario > 0);
    }
    dialogos->problemas.clear();
    dialogos->mostradas.clear();
}

void TesteHostilTelas::senhaDoDia_data()
{
    buscaDaAgenda_data();
}

void TesteHostilTelas::senhaDoDia()
{
    // Nenhum texto colado passa pela senha do dia; o campo fica vazio para a nova tentativa.
    QFETCH(QString, valor);
    naProximaTela(NaTela([&](QDialog* tela) {
        auto* campo = Controle<QLineEdit>(tela, "txtSenhaDia");
        Cola(campo, valor);
        clica(tela, "btnConfirma");
        // After a wrong password the screen stays open and the field is emptied.
        QVERIFY(tela->isVisible());
        QCOMPARE(campo->text(), QString());
    }));
    AbreTela<TfrmSenhaDia>(nullptr);
    tentados[QStringLiteral("senha do dia")]++;
    QVERIFY(!SenhaDiaConfirmada);
    // Exactly one message, the invalid-password one, for the whole row.
    QCOMPARE(dialogos->mostradas.size(), 1);
    QCOMPARE(dialogos->mostradas.first().texto, QStringLiteral("SENHA INVALIDA."));
    dialogos->problemas.clear();
    dialogos->mostradas.clear();
}

void TesteHostilTelas::camposComMascaraOuValidador_data()
{
    QTest::addColumn<QString>("tela");
    // Row names; each must match a factory key in the test.
    const QStringList telas{"carência", "tabela padrão", "vagas", "ajuste de bobina", "faixa de horas", "abertura de caixa",
                            "pagamento de mensalista", "veículo de mensalista", "convênio", "mensalista",
                            "fechamento da entrada", "carimbo do convênio"};
    for (const QString& t : telas) QTest::newRow(qPrintable(t)) << t;
}

void TesteHostilTelas::camposComMascaraOuValidador()
{
    // Campos de número, dinheiro, hora e placa: cada texto hostil colado é recusado pelo campo
    // ou vira um texto que o próprio campo aceita, sem controles e sem meio caractere.
    QFETCH(QString, tela);
    conectaDm(CriaEstrutura);
    // Each row name maps to a function that creates its screen; a name missing from this map would
    // give an empty function.
    const QHash<QString, std::function<QDialog*()>> fabricas{
        {QStringLiteral("carência"), [] { return new TfrmCarenciaMinutos; }},
        {QStringLiteral("tabela padrão"), [] { return new TfrmConfiguracaoTabelaPadrao; }},
        {QStringLiteral("vagas"), [] { return new TfrmVagasDisponiveis; }},
        {QStringLiteral("ajuste de bobina"), [] { return new TfrmAjusteBobina; }},
        {QStringLiteral("faixa de horas"), [] { return new TfrmPegaValoresHora; }},
        {QStringLiteral("abertura de caixa"), [] { return new TfrmAberturaCaixa; }},
        {QStringLiteral("pagamento de mensalista"), [] { return new TfrmPagamentoMensalista; }},
        {QStringLiteral("veículo de mensalista"), [] { return new TfrmEditaVeiculosMensalistas; }},
        {QStringLiteral("convênio"), [] { return new TfrmmanutencaoConvenio; }},
        {QStringLiteral("mensalista"), [] { return new TfrmEditMensalista; }},
        {QStringLiteral("fechamento da entrada"), [] { return new TfrmFechaLancamento; }},
        {QStringLiteral("carimbo do convênio"), [] { return new TFrmPegaCarinbo; }},
    };
    // unique_ptr owns the screen, so it is deleted at the end of the row, even when a check fails.
    std::unique_ptr<QDialog> t(fabricas.value(tela)());
    t->show();
    int campos = 0;
    for (QLineEdit* l : t->findChildren<QLineEdit*>()) {
        // Os campos de texto livre (só maiúsculas) ficam com o teste da gravação.
        const QValidator* v = l->validator();
        // Only fields with a regular expression, integer or double validator, or with an input
        // mask, are tested here.
        const bool numerico = qobject_cast<const QRegularExpressionValidator*>(v) || qobject_cast<const QIntValidator*>(v)
            || qobject_cast<const QDoubleValidator*>(v);
        if (!numerico && l->inputMask().isEmpty()) continue;
        ++campos;
        for (const TextoHostil& h : TextosHostis()) {
            const QString antes = l->text();
            QGuiApplication::clipboard()->setText(h.valor);
            // Selecting all before pasting replaces the whole content, so the field's own paste
            // handling decides what remains.
            l->selectAll();
            l->paste();
            const QString depois = l->text();
            const QString onde = QStringLiteral("%1 | %2").arg(l->objectName(), QLatin1String(h.nome));
            // The result must have no control characters and no surrogates, not even a full pair,
            // unless the field refused the paste and kept its old text.
            QVERIFY2(std::none_of(depois.cbegin(), depois.cend(), [](QChar ch) { return ch.category() == QChar::Other_Control || ch.isSurrogate(); })
                         || depois == antes,
                     qPrintable(onde + QStringLiteral(": \"") + Legivel(depois) + '"'));
            if (l->validator()) {
                QString v = depois;
                int pos = 0;
                // A copy of the text is validated from position 0; Intermediate is accepted, only
                // Invalid fails.
                QVERIFY2(l->validator()->validate(v, pos) != QValidator::Invalid, qPrintable(onde));
            }
            // The text must fit within the field's length limit.
            QVERIFY2(depois.size() <= l->maxLength(), qPrintable(onde));
            // The old text is restored, so each hostile text is pasted into the same starting
            // content.
            l->setText(antes);
        }
        // Every hostile text counts as one attempt for this field.
        tentados[tela + QStringLiteral(": ") + l->objectName()] += int(TextosHostis().size());
    }
    // Each screen listed must have at least one such field, otherwise the row would pass without
    // testing anything.
    QVERIFY2(campos > 0, "nenhum campo com máscara ou validador na tela");
    t->close();
    dialogos->problemas.clear();
    dialogos->mostradas.clear();
}

void TesteHostilTelas::cleanupTestCase()
{
    // Prints how many times each field was tried.
    MostraTentados(tentados);
}

QObject* novoTesteHostilTelas()
{
    // Called by main, which passes the new object to RodaTestes.
    return new TesteHostilTelas;
}

#include "tst_hostil_telas.moc"
