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
    Consulta ibqMensalistas{ibDataBase};
    Consulta ibqExclusao{ibDataBase};
    Consulta ibqRelatorio{ibDataBase};
    Consulta ibAux{ibDataBase};
};

extern TDm* Dm;
