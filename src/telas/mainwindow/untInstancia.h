#pragma once
// Uma só instância por usuário na máquina: uma trava em arquivo na pasta de execução do
// usuário e um canal local pelo qual a segunda instância pede que a primeira venha para a frente.
#include <QObject>
#include <QPointer>
#include <memory>

class QLocalServer;
class QLockFile;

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
    // Pasta da trava e do canal (pasta de execução do usuário, ou a temporária).
    static QString Pasta();

signals:
    void frentePedida();

private:
    void trazParaFrente();
    std::unique_ptr<QLockFile> trava;
    QLocalServer* servidor = nullptr;
    QPointer<QWidget> janela;
};
