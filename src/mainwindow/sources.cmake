list(APPEND GUI_SOURCES
  mainwindow/untComandos.cpp
  mainwindow/untCores.cpp
  mainwindow/untFrmSplash.cpp
  mainwindow/untInstancia.cpp
  mainwindow/untPrincipal.cpp
  mainwindow/untInicio.cpp
)
