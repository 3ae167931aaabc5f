list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CamposCaixa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmAberturaCaixa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmLancamentoCaixa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmFechamentoCaixa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmConsultaCaixa.cpp
)
