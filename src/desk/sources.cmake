list(APPEND GUI_SOURCES
  desk/untGrdVeiculos.cpp
  desk/untFrmEditVeiculos.cpp
  desk/untFrmConsultaVeiculos.cpp
)
