#pragma once
// What a notification payload opens, decided without touching anything: the application root
// carries the action out after the next frame.

#include <QString>

#include <optional>

namespace vl {

struct AzioneDelTocco {
    enum class Tipo {
        nulla,        // nothing to open
        vai,          // go to `luogo`
        apriChat,     // resolve `riferimento` with the back end, then open that conversation
        richiama,     // as apriChat, then open the call sheet placing the call at once
        chiamataWa,   // raise the incoming WhatsApp call `idChiamata`; no navigation
        chatStudio,   // the conversations screen on the studio chat tab
    };
    Tipo tipo = Tipo::nulla;
    QString luogo;
    QString riferimento;
    std::optional<QString> hostStudioId;
    QString idChiamata;
    // The tap's time is measured as soon as the action starts; chats resolved with the back
    // end measure once their screen is reached.
    bool misuraSubito = false;

    bool operator==(const AzioneDelTocco&) const = default;
};

// The tab of the conversations workspace that holds the studio's internal chat.
inline constexpr int kSchedaChatStudio = 3;

AzioneDelTocco azioneDelTocco(const QString& payload);

} // namespace vl
