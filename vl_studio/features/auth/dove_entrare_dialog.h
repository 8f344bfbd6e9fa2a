#pragma once
// The two small choices of the sign-in screen: where to enter when one login opens several
// places, and which way in a newcomer takes. Each only returns the choice; the sign-in screen
// acts on it. Both close with nothing on cancel or a tap outside.
//
//   const std::optional<vl::PostoAccesso> posto = co_await vl::DoveEntrareDialog::mostra(this, posti);
//   const std::optional<vl::NuovoAccesso> via = co_await vl::NuovoAccessoDialog::mostra(this);

#include "vl_studio/core/auth/esito_entra.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl::auth {

// The newcomer's ways in, in the order offered.
enum class NuovoAccesso { codici, studio, negozio };

// "codici", "studio" or "negozio".
QString nomeNuovoAccesso(NuovoAccesso via);

class DoveEntrareDialog {
public:
    // Key "dove-entrare-dialog"; one button per place, in the order given.
    static QCoro::Task<std::optional<PostoAccesso>> mostra(QWidget* contesto, QList<PostoAccesso> posti);
    // The text of the place's kind.
    static QString etichetta(const PostoAccesso& posto);
    // The key of a place's button.
    static QString chiave(const PostoAccesso& posto);
};

class NuovoAccessoDialog {
public:
    // Key "nuovo-accesso-dialog".
    static QCoro::Task<std::optional<NuovoAccesso>> mostra(QWidget* contesto);
};

} // namespace vl::auth
