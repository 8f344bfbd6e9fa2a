# DEPS: vl_core_api vl_core_lists vl_core_demo vl_core_realtime vl_core_storage velplat_async velplat_state
# The overview's reads, its series and calculators, its ticker and chart choices.
list(APPEND VL_OVERVIEW_DATA_SOURCES
  providers/overview_calculators.cpp
  providers/overview_series.cpp
  providers/overview_kpi_values.cpp
  providers/overview_chart_metrics.cpp
  providers/overview_repository.cpp
  providers/overview_ticker.cpp
  providers/overview_providers.cpp)
