list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TabelaRelatorio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaixaPeriodo.cpp
)
