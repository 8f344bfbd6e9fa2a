#pragma once
// The dashboard's three chart blocks: AI tokens, activity (with its metric chooser) and the
// client funnel. A tap anywhere on a block selects its chart: the overview page then shows the
// detail panel at its side on a wide layout; on a narrow one the details open in the kit's
// modal panel at once.

#include "vl_studio/features/overview/overview_layout_config.h"

// moc cannot parse <concepts>, which the state layer's value type includes.
#ifndef Q_MOC_RUN
#include "platform/state/async_value.h"
#endif

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

using OverviewRigheToken = velplat::AsyncValue<nlohmann::ordered_json>;

// What a chart block is given by the dashboard.
struct OverviewDatiGrafico {
    OverviewLayoutConfig layout{};
    OverviewRigheToken righe = OverviewRigheToken::loading();
    // The metrics to draw (token and activity blocks).
    QStringList metriche{};
    int giorni = 7;
    nlohmann::ordered_json statistiche = nlohmann::ordered_json::object();
    std::optional<nlohmann::ordered_json> utenti{};
    bool largo = false;
};

// Selects `chartId`; on a layout that is not wide also opens its details in a modal panel over
// `context`'s window.
void overviewTapChart(QWidget* context, velplat::ProviderContainer& container, const QString& chartId,
                      const OverviewRigheToken& righe, const std::optional<nlohmann::ordered_json>& utenti, int giorni,
                      bool largo);

// A see-through tap area: its content keeps every pointer event, and a tap (a press and a
// release close together) anywhere on it, outside the widgets given to `escludi`, also calls
// `onTap`.
class OverviewToccabile : public QWidget {
    Q_OBJECT
public:
    OverviewToccabile(QWidget* contenuto, std::function<void()> onTap, QWidget* parent = nullptr);

    // Taps on `widget` (and inside it) are its own.
    void escludi(QWidget* widget);
    QWidget* contenuto() const { return m_contenuto; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void osserva(QWidget* widget);
    bool escluso(const QObject* oggetto) const;

    QWidget* m_contenuto;
    std::function<void()> m_onTap;
    std::vector<QPointer<QWidget>> m_esclusi;
    std::optional<QPointF> m_premuto;
};

class OverviewTokenBlock : public QWidget {
    Q_OBJECT
public:
    OverviewTokenBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati, QWidget* parent = nullptr);

    // The metrics drawn: the token ones given, else input and output.
    static QStringList metricheDa(const QStringList& metriche);
    OverviewToccabile* tocco() const { return m_tocco; }

private:
    OverviewToccabile* m_tocco;
};

// The activity block's metric chooser: the metrics' names joined with " · " and a chevron.
class OverviewSceltaMisure : public QAbstractButton {
    Q_OBJECT
public:
    OverviewSceltaMisure(const QString& testo, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_tema;
};

class OverviewActivityBlock : public QWidget {
    Q_OBJECT
public:
    OverviewActivityBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati, QWidget* parent = nullptr);

    // The metrics drawn: those given, else conversations and bookings.
    static QStringList metricheDa(const QStringList& metriche);
    OverviewToccabile* tocco() const { return m_tocco; }
    OverviewSceltaMisure* scelta() const { return m_scelta; }

private:
    OverviewToccabile* m_tocco;
    OverviewSceltaMisure* m_scelta;
};

class OverviewFunnelBlock : public QWidget {
    Q_OBJECT
public:
    // `dati.utenti` must be present.
    OverviewFunnelBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati, QWidget* parent = nullptr);

    OverviewToccabile* tocco() const { return m_tocco; }

private:
    OverviewToccabile* m_tocco;
};

} // namespace vl::overview
