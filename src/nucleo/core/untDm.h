#pragma once
// O módulo de dados: a conexão única, a transação compartilhada, o chamador de
// procedimentos e as consultas compartilhadas, para toda a vida do programa.
#include "core/BancoFirebird.h"

class TDm {
public:
    TDm();
    ~TDm();

    // Lê a configuração, conecta e carrega o caixa aberto. false: o programa deve terminar
    // (a mensagem já foi mostrada).
    bool DataModuleCreate();
    void DataModuleDestroy();
    // Cada uma com um comando seu: não mexem nas consultas compartilhadas.
    bool VerCaixa();
    void DadosCaixa();
    // Nome do banco: "caminho/Dados.fdb" (embarcado) ou "servidor:caminho/Dados.fdb".
    static QString NomeBanco(const QString& servidor, const QString& caminho);
    // Caminho com o separador final, no estilo do próprio caminho.
    static QString ComSeparador(const QString& caminho);

    Conexao ibDataBase;
    Transacao& ibTransaction() { return ibDataBase.transacao(); }
    ProcedimentoArmazenado ibStoredProc{ibDataBase};
    Consulta ibqGeral{ibDataBase};
    Consulta ibqAuxiliar{ibDataBase};
    // Lista do cadastro de mensalistas.
    Consulta ibqMensalistas{ibDataBase};
    Consulta ibqExclusao{ibDataBase};
    Consulta ibqRelatorio{ibDataBase};
    // Caixas de um período: o resultado fica até o próximo filtro.
    Consulta ibAux{ibDataBase};
};

extern TDm* Dm;
