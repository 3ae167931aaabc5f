list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CamposMensalista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmGrdMensalistas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmEditMensalista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmEditaVeiculosMensalistas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmConsultaMensalista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmPagamentoMensalista.cpp
)
