#pragma once
// The dialog in which a chart's two metrics are chosen: one check row per metric, at most two
// ticked; "apply" hands the choice on and closes, and does nothing while none is ticked.
//
//   vel::start(showOverviewMetricsDialog(this, current, [&](QStringList m) { notifier.setMetrics(m); }, S::current()));

#include "vel_kit/i18n/s.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

// One dense check row, keyed "overview_metrica_" + its metric; checked when ticked.
class OverviewMetricaRiga : public QAbstractButton {
    Q_OBJECT
public:
    OverviewMetricaRiga(const QString& metrica, const QString& etichetta, QWidget* parent = nullptr);

    QString metrica() const { return m_metrica; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QString m_metrica;
    VelThemeLink* m_tema;
};

// The dialog's content: the working selection and its rows.
class OverviewSceltaMetriche : public QWidget {
    Q_OBJECT
public:
    OverviewSceltaMetriche(QStringList selezione, const S& s, QWidget* parent = nullptr);

    const QStringList& selezione() const { return m_selezione; }
    OverviewMetricaRiga* riga(const QString& metrica) const;

private:
    void tocca(const QString& metrica);

    QStringList m_selezione;
    std::vector<OverviewMetricaRiga*> m_righe;
};

// Shows the dialog over `context`'s window; completes when it closes. `applica` receives the
// first two ticked metrics on confirm.
QCoro::Task<> showOverviewMetricsDialog(QWidget* context, QStringList correnti,
                                        std::function<void(QStringList)> applica, S s);

} // namespace vl::overview
