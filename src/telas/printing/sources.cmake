list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TelaFixaCentrada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmRelatorios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmAjusteBobina.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmConfiguracao.cpp
)
