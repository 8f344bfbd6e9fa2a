#pragma once
// The period chips of a dashboard: one 212 x 32 track with four segments (7, 30, 90 and 365
// days) and a light thumb sliding under the chosen one. They hold no choice of their own: a tap
// reports the days, and the owner passes the new days back with setGiorni.
//
//   auto* chips = new OverviewChartPeriodChips(7, [&](int days) { daysNotifier.set(days); });

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

// One segment's tap area, keyed "panoramica_periodo_" + its days; checked when selected.
class OverviewPeriodoSegmento : public QAbstractButton {
    Q_OBJECT
public:
    OverviewPeriodoSegmento(int giorni, const QString& etichetta, QWidget* parent);

    int giorni() const { return m_giorni; }
    // 0..1: how far the label has turned to the selected colour.
    double evidenza() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    int m_giorni;
};

class OverviewChartPeriodChips : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarghezza = 212;
    static constexpr int kAltezza = 32;
    static constexpr int kSegmento = 52;
    static constexpr int kMargine = 2;

    OverviewChartPeriodChips(int giorni, std::function<void(int)> scegli, QWidget* parent = nullptr);

    static const std::array<int, 4>& periodi();

    // The thumb slides to the new days' segment (gone when they are none of the four).
    void setGiorni(int giorni);
    int giorni() const { return m_giorni; }
    // The thumb's left edge inside the track, none without a thumb.
    std::optional<double> posizionePollice() const { return m_pollice; }
    OverviewPeriodoSegmento* segmento(int indice) const { return m_segmenti.at(std::size_t(indice)); }

    QSize sizeHint() const override { return {kLarghezza, kAltezza}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static std::optional<int> indiceDi(int giorni);
    void scegliSegmento(int giorni);

    int m_giorni;
    std::function<void(int)> m_scegli;
    std::optional<double> m_pollice;
    std::array<OverviewPeriodoSegmento*, 4> m_segmenti{};
    QVariantAnimation* m_scorrimento;
    VelThemeLink* m_tema;

    friend class OverviewPeriodoSegmento;
};

} // namespace vl::overview
