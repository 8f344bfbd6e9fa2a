# DEPS: velplat_numbers velplat_routing velplat_state velplat_ui vl_shared_navigation vl_shared_dialogs vl_shared_empty_states
# The dashboard's blocks: to-do card and counts, recent events, chart blocks, detail panel,
# metrics dialog and period chips.
list(APPEND VL_OVERVIEW_WIDGET_SOURCES
  blocks/overview_da_fare_conti.cpp
  blocks/overview_da_fare.cpp
  blocks/overview_recent_events_card.cpp
  blocks/overview_chart_period_chips.cpp
  blocks/overview_metrics_dialog.cpp
  blocks/overview_chart_blocks.cpp
  blocks/overview_chart_detail_panel.cpp
  blocks/overview_dim_stack.cpp
  blocks/overview_numeri_blocco.cpp
  blocks/overview_dashboard_blocks.cpp)
