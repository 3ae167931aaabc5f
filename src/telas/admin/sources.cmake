list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmPermissaoUsuario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PapelDeParedeU.cpp
  ${CMAKE_CURRENT_LIST_DIR}/untFrmSobre.cpp
)
