#pragma once
// Short feedback as a pill near the bottom of the window, above everything. One notice at a
// time in the whole process: a new one replaces the old at once (no queue).
//
//   mostraAvviso(this, S::current().t(QStringLiteral("errori.inviato")));
//   mostraAvviso(this, fraseErrore(error), {.errore = true});

#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace velplat {
class OverlayHost;
class PillNotice;
} // namespace velplat

namespace vl {

inline constexpr std::chrono::milliseconds kAvvisoDurata{2600};
inline constexpr std::chrono::milliseconds kAvvisoDurataConAzione{6000};
inline constexpr std::chrono::milliseconds kAvvisoDissolvenza{160};

struct AvvisoOpzioni {
    bool errore = false;
    std::optional<std::chrono::milliseconds> durata{};
    // The action shows only when both are given.
    QString azione{};
    std::function<void()> suAzione{};
    // The pill's object name ("vel_pill" when empty).
    QString chiave{};
};

// A door on a window's overlay: taken before an asynchronous step, it can still be used after
// it (even if the screen that took it has closed); it does nothing once the window is gone.
class PortaAvvisi {
public:
    static PortaAvvisi di(const QWidget* context);

    void mostra(const QString& messaggio, AvvisoOpzioni opzioni = {}) const;
    // Removes the current notice, wherever it is.
    static void nascondi();

    // `durata` when given, else 6 s with an action and 2600 ms without.
    static std::chrono::milliseconds durataPer(std::optional<std::chrono::milliseconds> durata, bool conAzione);
    // The notice on screen now, if any.
    static velplat::PillNotice* corrente();

    bool isValid() const { return !m_host.isNull(); }

private:
    QPointer<velplat::OverlayHost> m_host;
};

void mostraAvviso(const QWidget* context, const QString& messaggio, AvvisoOpzioni opzioni = {});

} // namespace vl
