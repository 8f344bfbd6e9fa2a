#pragma once
// Pull-to-refresh for a desktop list: scrolling up past the top of `area` (wheel or touchpad)
// pulls a spinner down; a pull past the threshold runs the refresh once and lets go.
// Marked with kTiraPerAggiornare, so a phone frame around it leaves those pulls to it.

#include "platform/async/debounce.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace vl {
class VelSpinnerClock;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class OverviewTiraAggiorna : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSoglia = 80;        // pixels of pull that refresh
    static constexpr int kAttesaRilascio = 250; // ms without scrolling that end a pull

    // Takes `area`.
    OverviewTiraAggiorna(QScrollArea* area, std::function<void()> onRefresh, QWidget* parent = nullptr);

    QScrollArea* area() const { return m_area; }
    double tirato() const { return m_tirato; }
    // Runs the refresh and turns the spinner until finito() says the answers have arrived.
    void aggiorna();
    void finito();
    bool inCorso() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTirato(double tirato);

    QScrollArea* m_area;
    std::function<void()> m_onRefresh;
    QWidget* m_indicatore;
    VelSpinnerClock* m_orologio;
    velplat::Debounce m_rilascio;
    VelThemeLink* m_tema;
    double m_tirato = 0;
    bool m_scattato = false;
};

} // namespace vl::overview
