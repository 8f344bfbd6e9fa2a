#pragma once
// The frame the phone shell puts around every page. It offers the page header two services:
// pull-to-refresh (pulling the page down past its top runs the refresh the header registered)
// and a scrolled flag (on once the page is scrolled more than 8 px from its top), which the
// header's narrow title follows. One header is registered at a time: the last to register wins.
//
// A widget that has a pull-to-refresh of its own sets the dynamic property named by
// kTiraPerAggiornare to true; pulls inside it are left to it.

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QTimer;

namespace vl {

class VelSpinnerClock;

inline constexpr const char* kTiraPerAggiornare = "vel_tira_per_aggiornare";

class VelTestataTelefono : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSogliaScorrimento = 8;
    static constexpr int kAttesaAggiornamento = 350; // ms the indicator spins

    // Takes `page`.
    explicit VelTestataTelefono(QWidget* page, QWidget* parent = nullptr);
    ~VelTestataTelefono() override;

    // The nearest frame among `widget` and its parents, or null.
    static VelTestataTelefono* maybeOf(const QWidget* widget);

    QWidget* page() const { return m_page; }
    // Gives the page back (without a parent) so it outlives this frame, as when the shell
    // moves the pages from the phone layout to the desktop one.
    QWidget* rilascia();
    bool isScrolled() const { return m_scrolled; }
    bool isRefreshing() const;
    const QObject* registrant() const { return m_registrant; }
    bool hasRefresh() const { return static_cast<bool>(m_refresh); }

    // Replaces whatever was registered.
    void registra(const QObject* registrant, std::function<void()> refresh);
    // Clears the registration when `registrant` is the current one.
    void togli(const QObject* registrant);
    // Scrolled off: a newly shown header starts with a large title.
    void daCapo();

    // Whether a vertical pull that starts at `origin` (a widget inside the page) may refresh.
    bool puoTirare(const QWidget* origin, Qt::Orientation orientation) const;
    // Runs the refresh a pull asks for: the registered callback (not awaited), the indicator
    // for 350 ms.
    void tira();

Q_SIGNALS:
    void scrolledChanged(bool scrolled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void segui(QAbstractScrollArea* area);
    void setScrolled(bool scrolled);
    bool inside(const QWidget* widget) const;

    QPointer<QWidget> m_page;
    bool m_scrolled = false;
    QPointer<const QObject> m_registrant;
    std::function<void()> m_refresh;
    double m_pull = 0;
    QWidget* m_indicator;
    QTimer* m_wait;
};

// A header's registration with its frame, for as long as this object lives.
class VelRegistraTestata : public QObject {
    Q_OBJECT
public:
    // Registers at once; after the first frame, when still registered, resets the frame's
    // scrolled flag. Owned by `owner`.
    VelRegistraTestata(QWidget* owner, VelTestataTelefono* frame, std::function<void()> refresh);
    ~VelRegistraTestata() override;

    // Registers again, with another frame or callback.
    void aggiorna(VelTestataTelefono* frame, std::function<void()> refresh);
    VelTestataTelefono* frame() const { return m_frame; }

private:
    QPointer<VelTestataTelefono> m_frame;
};

} // namespace vl
