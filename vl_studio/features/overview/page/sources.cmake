# DEPS: vl_core_affiliations vl_core_auth vl_core_i18n vl_core_router vl_core_theme vl_shared_notices vl_shared_errors vl_shared_guide vl_shared_kit vl_shared_page vl_shared_demo vl_shared_phone vl_shared_empty_states velplat_state velplat_ui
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
