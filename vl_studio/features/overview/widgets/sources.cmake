# DEPS: velplat_state velplat_ui
# The dashboards' tile kit, text helpers and charts.
list(APPEND VL_OVERVIEW_WIDGET_SOURCES
  widgets/panoramica_testi.cpp
  widgets/panoramica_flusso.cpp
  widgets/panoramica_voce_legenda.cpp
  widgets/panoramica_gruppo.cpp
  widgets/panoramica_dettagli.cpp
  widgets/panoramica_composizione.cpp
  widgets/panoramica_da_fare.cpp
  widgets/panoramica_entrata.cpp
  widgets/panoramica_dissolvenza.cpp
  widgets/panoramica_cifra.cpp
  widgets/panoramica_numeri.cpp
  widgets/overview_metric_label.cpp
  widgets/panoramica_incassi.cpp
  widgets/panoramica_costo_ai.cpp
  widgets/panoramica_clienti.cpp
  widgets/panoramica_misure.cpp
  widgets/panoramica_andamento.cpp
  widgets/charts/panoramica_scala.cpp
  widgets/charts/panoramica_grafico.cpp
  widgets/charts/panoramica_curva.cpp
  widgets/charts/panoramica_barre.cpp
  widgets/charts/panoramica_legenda.cpp)
