list(APPEND CORE_SOURCES
  printing/untImpressao.cpp
  printing/untRelatorios.cpp
)
list(APPEND GUI_SOURCES
  printing/TelaFixaCentrada.cpp
  printing/untFrmRelatorios.cpp
  printing/untFrmAjusteBobina.cpp
  printing/untFrmConfiguracao.cpp
)
