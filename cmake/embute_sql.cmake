# Gera um .cpp com o texto de cada script SQL, para a criação do banco não depender de arquivos soltos.
# Uso: cmake -DSAIDA=arquivo.cpp -DENTRADAS="a.sql;b.sql" -P embute_sql.cmake
set(conteudo "// Gerado a partir de src/database/sql; não editar.\n#include <QString>\n#include <QStringList>\n\nQStringList ScriptsBanco()\n{\n    return {\n")
string(REPLACE "|" ";" ENTRADAS "${ENTRADAS}")
foreach(arquivo ${ENTRADAS})
  file(READ ${arquivo} texto)
  string(APPEND conteudo "        QString::fromUtf8(R\"QVSQL(${texto})QVSQL\"),\n")
endforeach()
string(APPEND conteudo "    };\n}\n")
file(WRITE ${SAIDA}.tmp "${conteudo}")
file(COPY_FILE ${SAIDA}.tmp ${SAIDA} ONLY_IF_DIFFERENT)
