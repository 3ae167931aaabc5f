#pragma once
// Comandos do administrador na ferramenta do banco: cópia, restauração, validação e troca de senha.
// A cópia e a restauração passam pelo gbak e a validação pelo gfix; o usuário e a senha do banco
// vão a eles pelo ambiente (ISC_USER/ISC_PASSWORD), nunca pela linha de comando.
#include <QString>
#include <QStringList>

struct Banco {
    QString servidor;  // vazio: motor embarcado
    QString arquivo;   // caminho do arquivo (no servidor, quando há servidor)
    QString nome;      // como se conecta: "arquivo" ou "servidor:arquivo"
    QString usuario;
    QString senha;
};

struct ComandoAdmin {
    enum Tipo { Backup, Restaura, Verifica, Senha } tipo = Verifica;
    QString alvo;        // arquivo da cópia ou nome do operador
    bool substitui = false;
    QString senhaNova;   // só em Senha; lida pela ferramenta
};

struct Resultado {
    int codigo = 0;      // 0: deu certo
    QString mensagem;    // uma linha no sucesso; o motivo na falha
};

// Interpreta "backup ARQUIVO", "restaura ARQUIVO [--substitui]", "verifica", "senha NOME".
bool LeComandoAdmin(const QStringList& args, ComandoAdmin& pedido, QString& erro);
Resultado ExecutaComandoAdmin(const Banco& banco, const ComandoAdmin& pedido);
