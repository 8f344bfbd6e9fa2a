#pragma once
// The short history of the locations the shell showed. Sections move by replacing the
// location, so the shell's back step walks this history instead of a page stack.

#include "platform/state/notifier.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vl {

// State: the visited locations, oldest first; at most kMassimo, never two equal neighbours.
// Kept in memory only: each launch starts empty.
class CronologiaNavigazione : public velplat::Notifier<QStringList> {
public:
    static constexpr int kMassimo = 20;

    QStringList build(velplat::Ref&) override { return {}; }

    // Records a location the shell shows. Going back to a location already in the list cuts
    // the list after it, so the history behaves as a stack of the sections passed through.
    void visita(const QString& location);
};

// The history as it is after `visita(location)`; the notifier's rule, usable without a container.
QStringList cronologiaDopoVisita(QStringList cronologia, const QString& location);

// Where one back step leads from `corrente`: the second-to-last entry when it differs from
// `corrente`; otherwise "/" unless already there, in which case nullopt.
std::optional<QString> destinazioneRitorno(const QStringList& cronologia, const QString& corrente);

inline const velplat::NotifierProvider<CronologiaNavigazione>
    cronologiaNavigazioneProvider(QStringLiteral("cronologia_navigazione"));

// The shell's back handler (true when it handled the request), or empty while no shell
// exists. The shell fills it on creation and clears it on destruction; the edge gesture
// calls it for pages that cannot be popped.
std::function<bool()>& indietroDellaShell();

} // namespace vl
