list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/untComandos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untCores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmSplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untInstancia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untPrincipal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untInicio.cpp
)
