#pragma once
// One editor pop-up at a time: before another opens, every movable pop-up, every veil and
// every registered owner's own pop-ups are closed.

#include <QObject>

#include <functional>

namespace velui {

class UnPopupAllaVolta {
public:
    UnPopupAllaVolta() = delete;

    // Registers `owner` (or replaces its action, keeping its place) and returns the action.
    static std::function<void()> iscrivi(const QObject* owner, std::function<void()> chiudi);
    static void cancella(const QObject* owner);
    // Movable pop-ups, then veils, then the owners' actions in registration order; the
    // registrations stay.
    static void chiudiTutti();
};

} // namespace velui
