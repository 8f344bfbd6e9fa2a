#pragma once
// What the location components need from the studio's location state and from the session,
// handed in by whoever wires the shell: a seam, so the components do not depend on how either
// is stored.

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

// One location (branch) of the studio.
struct VoceSede {
    QString studioId;
    QString name;
    QString label; // empty when absent
    bool primary = false;

    bool operator==(const VoceSede&) const = default;
};

// The location state as the components read it.
struct VistaSedi {
    bool multiSede = false;
    QString currentStudioId; // empty when the back end gave none
    QList<VoceSede> sedi;

    // The location of the current studio id; else the first; none when the list is empty.
    std::optional<VoceSede> currentSede() const;
    // Whether the multi-location mode is on with at least two locations.
    bool visibile() const { return multiSede && sedi.size() >= 2; }
};

struct PortaSedi {
    // The state now; nothing while it loads or after it failed to load.
    std::function<std::optional<VistaSedi>()> vista;
    // Whether the signed-in account owns the studio.
    std::function<bool()> isStudioOwner;
    // Moves the session to another location; true on success.
    std::function<QCoro::Task<bool>(QString studioId)> switchSede;
    // The session's error text after a failed switch; empty when it has none.
    std::function<QString()> erroreSessione;
    // Runs `onChange` whenever the state or the session changes, until the returned holder is
    // released.
    std::function<std::shared_ptr<void>(std::function<void()> onChange)> ascolta;
};

} // namespace vl
