list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Telas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uRelPadrao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uRelAtendParkPeriodo.cpp
)
