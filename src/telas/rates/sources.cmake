list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmManutencaoTabelaValores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmTabelaValores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmPegaValoresHoras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmTabelaPadrao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmCarenciaMinutos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmConvenio.cpp
)
