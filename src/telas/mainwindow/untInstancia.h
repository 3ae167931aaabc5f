#pragma once
// Uma só instância por instalação na máquina, de qualquer conta: uma trava (flock) no arquivo
// "quorvane.lock" ao lado do arquivo de configuração, e um canal local pelo qual a segunda
// instância da mesma conta pede que a primeira venha para a frente.
#include <QObject>
#include <QPointer>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // true: nenhuma outra roda, a trava é desta. false: outra roda; a mensagem foi mostrada
    // e a outra foi chamada para a frente.
    bool Primeira();
    // A janela que vem para a frente quando outra instância é aberta.
    void FixaJanela(QWidget* janela);
    // Arquivo da trava, ao lado do arquivo de configuração.
    static QString ArquivoTrava();
    // Pasta do canal (pasta de execução do usuário, ou a temporária).
    static QString Pasta();

signals:
    void frentePedida();

private:
    void trazParaFrente();
    int trava = -1;
    QLocalServer* servidor = nullptr;
    QPointer<QWidget> janela;
};
