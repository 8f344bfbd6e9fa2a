#pragma once
// The three sample drawings the demo studio finds among its drafts, and their removal when a new
// demo starts, so each demo begins with the same three.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velplat {
class Preferences;
}

namespace vl {

inline const QString kPrincipaleDellaProva = QStringLiteral("usr:studio-di-prova");
// The demo's storage namespace: the principal with ":" made ".".
QString namespaceDellaProva();

// The project text (version 3, one A4 sheet, one layer, one picture) holding `immagine` as the
// layer's picture, its bytes kept exactly as given.
QString progettoDiEsempio(const QByteArray& immagine);

// The drafts of the design editor's storage, as far as the sample drawings need them.
struct BozzeDellaProva {
    // The storage namespace of the account now installed; throws when there is none.
    std::function<QCoro::Task<QString>()> namespaceCorrente;
    // How many live drafts the namespace holds.
    std::function<QCoro::Task<int>()> quante;
    // Writes the draft (project, thumbnail) and its index row with the title.
    std::function<QCoro::Task<void>(QString id, QString progetto, QByteArray miniatura, QString titolo)> salva;
};

// While the demo is on, in the demo's namespace, with no drafts yet: stores drawings 3, 2 and 1
// (so drawing 1 is the newest), titled through `testo` ("prova_studio.disegno_<n>"). Failures
// (a missing picture, the store) reach the caller.
QCoro::Task<void> mettiDisegniDiEsempio(BozzeDellaProva bozze, std::function<QString(QString)> testo);

// Removes what earlier demos left: every preference whose key ends in "::<demo namespace>", and
// under each folder of `radiceDati` its "namespaces/<demo namespace>" folder.
void svuotaDisegniDellaProva(velplat::Preferences& preferenze, const std::optional<QString>& radiceDati);

} // namespace vl
