# DEPS: vl_core_affiliazioni vl_core_auth vl_core_i18n vl_core_router vl_core_theme vl_shared_avvisi vl_shared_errori_ui vl_shared_guida vl_shared_kit vl_shared_pagina vl_shared_prova_ui vl_shared_telefono vl_shared_vuoti velplat_state velplat_ui
# The overview page: the screen at "/", its body and content, and what it takes from other areas.
list(APPEND VL_OVERVIEW_WIDGET_SOURCES
  page/overview_pagina_servizi.cpp
  page/overview_figure_unite.cpp
  page/overview_error_view.cpp
  page/overview_tira_aggiorna.cpp
  page/overview_dashboard_list.cpp
  page/overview_dashboard_body.cpp
  page/overview_screen.cpp
  page/overview_page_rotte.cpp)
