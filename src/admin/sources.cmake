list(APPEND GUI_SOURCES
  admin/untFrmLogin.cpp
  admin/untFrmPermissaoUsuario.cpp
  admin/PapelDeParedeU.cpp
  admin/untFrmSobre.cpp
)
