list(APPEND GUI_SOURCES
  rates/untFrmManutencaoTabelaValores.cpp
  rates/untFrmTabelaValores.cpp
  rates/untFrmPegaValoresHoras.cpp
  rates/untFrmTabelaPadrao.cpp
  rates/untFrmCarenciaMinutos.cpp
  rates/untFrmConvenio.cpp
)
