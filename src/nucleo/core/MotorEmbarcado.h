#pragma once
// Ambiente do motor embarcado: a pasta raiz que o cliente Firebird usa (configuração e
// ligações para os módulos do sistema), preparada antes do primeiro uso do cliente, e o
// encerramento do motor no fim do programa.
#include <QString>
#include <stdexcept>

// A pasta raiz não é de confiança (de outro usuário, ligação trocada, permissões abertas).
class ErroRaizMotor : public std::runtime_error {
public:
    explicit ErroRaizMotor(const QString& mensagem);
    const QString& mensagem() const { return texto; }

private:
    QString texto;
};

// Prepara o ambiente do motor embarcado (modo SuperClassic) antes do primeiro uso do cliente.
// Com FIREBIRD já definida no ambiente, usa a raiz dada. Lança ErroRaizMotor quando a raiz
// não é de confiança; a recusa vale para todas as chamadas seguintes.
void PreparaFirebirdEmbarcado();

// A raiz que só o usuário pode ter criado: $XDG_RUNTIME_DIR (do usuário, 0700) ou, sem ela,
// uma pasta na pasta de cache do usuário.
QString RaizMotorEmbarcado();

// Cria ou confere a raiz: pasta do usuário com modo 0700 num caminho que outro usuário não
// troca, firebird.conf nosso e as ligações para a pasta do motor no sistema. Ligações nossas
// que apontam para outro lugar são refeitas; o que for de outro usuário é recusado.
void MontaRaizMotor(const QString& raiz, const QString& sistema);

// Encerra o motor (conexões que restarem são desfeitas por ele). Só a primeira chamada age.
void EncerraMotorEmbarcado();
