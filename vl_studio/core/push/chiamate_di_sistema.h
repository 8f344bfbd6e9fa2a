#pragma once
// The seam to the operating system's own call screen for incoming WhatsApp calls. The call
// ringing listens to `mossa` for the user's moves there and tells the system how each call
// ended. This platform has no system call screen: ChiamateDiSistemaAssenti never reports a
// move, ignores the ends, and leaves every call to the in-app ringing.

#include "platform/state/provider.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

struct MossaSistema {
    enum class Tipo {
        Mostrata,    // the system is showing the ringing call
        Risposta,    // the user answered
        Rifiutata,   // the user declined
        Chiusa,      // the user hung up
        Silenziata,  // the user changed mute
    };
    Tipo tipo = Tipo::Mostrata;
    QString callId;
    // The client's wa_user_id.
    QString chiamante;
    // The new mute state, for Silenziata.
    bool muto = false;
};

// Why a call ends, as told to the system.
enum class FineSistema { rispostaAltrove, rifiutataAltrove, persa, finita, errore };

// The end to tell the system for a call update's state ("in_corso", "rifiutata", "persa",
// "finita", "fallita"); nothing for ringing and unknown states.
std::optional<FineSistema> fineDaStatoChiamata(const QString& stato);

class ChiamateDiSistema : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether the system shows incoming calls itself.
    virtual bool mostraChiamate() const = 0;
    virtual QCoro::Task<> fine(QString callId, FineSistema motivo) = 0;

Q_SIGNALS:
    // Every move on the system call screen, to every listener.
    void mossa(const vl::MossaSistema& mossa);
};

class ChiamateDiSistemaAssenti final : public ChiamateDiSistema {
    Q_OBJECT
public:
    using ChiamateDiSistema::ChiamateDiSistema;
    bool mostraChiamate() const override { return false; }
    QCoro::Task<> fine(QString callId, FineSistema motivo) override;
};

// The one implementation of this platform, the same object every time.
std::shared_ptr<ChiamateDiSistema> chiamateDiSistemaAssenti();

inline const velplat::Provider<std::shared_ptr<ChiamateDiSistema>> chiamateDiSistemaProvider(
    QStringLiteral("chiamate_di_sistema"), [](velplat::Ref&) { return chiamateDiSistemaAssenti(); });

} // namespace vl
