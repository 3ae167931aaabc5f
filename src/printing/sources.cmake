list(APPEND CORE_SOURCES
  printing/untImpressao.cpp
)
