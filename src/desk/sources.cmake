list(APPEND CORE_SOURCES
  desk/ValoresMesa.cpp
)
list(APPEND GUI_SOURCES
  desk/untGrdVeiculos.cpp
  desk/untFrmEditVeiculos.cpp
  desk/untFrmConsultaVeiculos.cpp
)
