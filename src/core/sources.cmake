list(APPEND CORE_SOURCES
  core/Moeda.cpp
  core/Dialogos.cpp
  core/Relogio.cpp
  core/Programa.cpp
  core/BancoFirebird.cpp
  core/untVariaveis.cpp
  core/untConfiguracao.cpp
  core/untFuncoes.cpp
  core/untDados.cpp
  core/untDm.cpp
  core/untSenha.cpp
)
list(APPEND GUI_SOURCES
  core/uFuncao.cpp
  core/TelaBase.cpp
  core/DialogosTela.cpp
  core/ModeloConsulta.cpp
  core/Campos.cpp
)
