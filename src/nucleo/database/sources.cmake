# Os scripts entram no programa na ordem de aplicação.
set(SCRIPTS_BANCO
  ${CMAKE_CURRENT_LIST_DIR}/sql/schema.sql
  ${CMAKE_CURRENT_LIST_DIR}/sql/procedures.sql
  ${CMAKE_CURRENT_LIST_DIR}/sql/dados.sql
)
string(REPLACE ";" "|" SCRIPTS_BANCO_ARG "${SCRIPTS_BANCO}")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/ScriptsBanco.cpp
  COMMAND ${CMAKE_COMMAND} -DSAIDA=${CMAKE_CURRENT_BINARY_DIR}/ScriptsBanco.cpp
          "-DENTRADAS=${SCRIPTS_BANCO_ARG}" -P ${PROJECT_SOURCE_DIR}/cmake/embute_sql.cmake
  DEPENDS ${SCRIPTS_BANCO} ${PROJECT_SOURCE_DIR}/cmake/embute_sql.cmake
  COMMENT "Embutindo os scripts do banco"
  VERBATIM)
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_BINARY_DIR}/ScriptsBanco.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CriaBanco.cpp
)
