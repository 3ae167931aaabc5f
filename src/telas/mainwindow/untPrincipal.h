#pragma once
// Janela principal: o despachante de todos os comandos do menu, da barra e do fundo.
//
// Cada comando tem um nome (objectName da ação do menu), o módulo conferido com
// VerificaPermissao(IdUsuario, módulo), a regra do caixa e quem abre a sua tela.
// Na execução: permissão, depois o caixa, depois a tela. Comando sem tela registrada
// fica desabilitado no menu e na barra.
//
// Os nomes, módulos e regras do caixa estão na tabela de comandos de untPrincipal.cpp. As
// telas das pastas entram pelas tabelas das pastas (untComandos) ou por registraTela(nome,
// abre), antes ou depois de criada a janela.
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QColorDialog;
class QLabel;
class QMenu;
class QToolBar;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* pai = nullptr);
    ~TfrmPrincipal() override;

    // Liga (ou, com abre vazio, desliga) a tela de um comando. false: nome desconhecido
    // ou comando que esta janela já abre por conta própria.
    static bool registraTela(const QString& comando, std::function<void()> abre);
    // A janela principal em uso (pai das telas modais); nula antes de criada.
    static TfrmPrincipal* atual();

    // Sequência da primeira ativação: ano com quatro dígitos, fundo, login, barra de status.
    void IniciaSistema();
    // O mesmo, com o formato de data curta dado no lugar do regional.
    void IniciaSistema(const QString& formatoData);

    // Executa o comando pelo nome, com as guardas. false: recusado ou sem tela.
    bool Executa(const QString& comando);
    void ChamaLogin();
    void aberturacaixa();
    void fechamentoCaixa();
    // Passa os lançamentos fechados e excluídos ao histórico.
    static bool AtualizacaoDiario();
    void MostraFundo();
    void MudaCorFundo();
    // Põe a figura no fundo; false quando o arquivo não é uma figura legível.
    bool CarregaPapelParede(const QString& arquivo);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Módulo e regra do caixa ficam na tabela de comandos (untPrincipal.cpp).
    struct Comando {
        std::function<void()> propria;
        bool desativado = false;
        QList<QAction*> acoes;
    };

    bool executaGuardado(const QString& comando);
    void montaTela();
    void montaMenu();
    void montaBarra();
    void ligaComandosProprios();
    QAction* item(QMenu* menu, const char* nome, const QString& texto, bool visivel = true);
    void atualizaComandos();
    void pintaFundo(const QColor& cor);
    void sair();
    void escolhePapelParede();

    QHash<QString, Comando> comandos;
    QToolBar* SpeedBar1 = nullptr;
    QWidget* pnlFundo = nullptr;
    QLabel* imgPapelParede = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QColorDialog* ColorDialog = nullptr;
    QLabel* stsUsuario = nullptr;
    QLabel* stsData = nullptr;
    bool iniciado = false;
};
