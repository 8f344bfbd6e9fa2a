# DEPS: vl_core_storage velplat_async velplat_state
# The layout value and its holder.
list(APPEND VL_OVERVIEW_DATA_SOURCES
  overview_layout_config.cpp
  overview_layout_notifier.cpp)
