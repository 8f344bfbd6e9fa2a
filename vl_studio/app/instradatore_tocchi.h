#pragma once
// Turns notification taps into places in the application: takes each payload from the tap
// signal once, holds it until the interface is ready and someone is signed in, and then
// routes it after the next frame. The time from a tap to its screen is measured.

#include "vl_studio/core/notifications/tocco_in_attesa.h"
#include "vl_studio/core/services/tocco_notifica.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QWidget;

namespace velplat {
class Router;
}

namespace vl {

class SegnaleTocco;

struct DipendenzeTocchi {
    // Ready for a tap: the session start-up has ended and someone is signed in.
    std::function<bool()> prontoPerIlTocco;
    // The application's router; null while there is none.
    std::function<velplat::Router*()> router;
    // The back end's JSON POST, for chat references.
    PostJson post;
    // Remembers how to reach a client: {"wa_user_id", "client_ref"[, "host_studio_id"]}.
    std::function<void(const nlohmann::ordered_json&)> imparaIndirizzo;
    // Raises the incoming WhatsApp call with this id.
    std::function<void(const QString&)> chiamataWaDaAprire;
    // Selects a tab of the conversations workspace.
    std::function<void(int)> schedaConversazioni;
    // Opens the WhatsApp call sheet for this client, placing the call at once; false when there
    // is no navigator to show it on.
    std::function<bool(const QString&)> apriFoglioChiamata;
    // Reports the time from a tap to its screen.
    std::function<void(std::chrono::milliseconds)> misura;
};

class InstradatoreTocchi : public QObject {
    Q_OBJECT

public:
    // `radice` is the application root: routing waits for its next frame and stops once it is
    // gone. The router takes and resets `segnale`'s value on each change.
    InstradatoreTocchi(QWidget* radice, SegnaleTocco* segnale, DipendenzeTocchi dipendenze,
                       QObject* parent = nullptr);

    // Takes the signal's payload, if any: routes it now (after the next frame) or keeps it.
    void onNotificationTap();
    // Routes the waiting tap, if any, once ready. Call when the session start-up ends and on
    // every sign-in.
    void apriToccoInAttesa();
    // Forgets the waiting tap (sign-out).
    void dimentica() { m_inAttesa.dimentica(); }

    const ToccoInAttesa& inAttesa() const { return m_inAttesa; }

private:
    void apriTocco(const QString& payload);
    void esegui(const QString& payload);
    QCoro::Task<std::optional<QString>> apriChatDaRiferimento(QString riferimento,
                                                              std::optional<QString> host);
    QCoro::Task<> richiama(QString riferimento, std::optional<QString> host);
    void vai(const QString& luogo);
    void misuraTocco();

    QPointer<QWidget> m_radice;
    QPointer<SegnaleTocco> m_segnale;
    DipendenzeTocchi m_dip;
    ToccoInAttesa m_inAttesa;
    QElapsedTimer m_tempoTocco;
};

} // namespace vl
