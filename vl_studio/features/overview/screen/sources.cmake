# DEPS: vl_core_affiliazioni vl_core_auth vl_core_errori vl_shared_avvisi vl_shared_dialoghi vl_shared_pannelli vl_shared_scelta vl_shared_sedi vl_shared_navigazione vl_shared_testo velplat_state velplat_async velplat_ui
# The overview's notices (e-mail confirmation, studio completion, affiliation requests, the
# bell), its layout menu and the block option sheets.
list(APPEND VL_OVERVIEW_WIDGET_SOURCES
  screen/striscia_conferma_email.cpp
  screen/completa_lo_studio.cpp
  screen/richieste_fra_studi.cpp
  screen/panoramica_campanella.cpp
  screen/opzioni_controlli.cpp
  screen/overview_block_sheets.cpp
  screen/overview_layout_menu.cpp)
