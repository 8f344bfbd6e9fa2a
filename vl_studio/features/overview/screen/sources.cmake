# DEPS: vl_core_affiliations vl_core_auth vl_core_errors vl_shared_notices vl_shared_dialogs vl_shared_panels vl_shared_choice vl_shared_sites vl_shared_navigation vl_shared_text velplat_state velplat_async velplat_ui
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
