#pragma once
// Which kinds of notification may ring, one switch per kind, kept per signed-in account. Every
// read goes to the store; a switch never set reads as on.

#include <nlohmann/json.hpp>

namespace vl {

class NotificationPrefs {
public:
    static bool chatMessages();
    // Messages with media, in addition to chatMessages.
    static bool chatMedia();
    static bool appointmentsNew();
    // The morning digest and every notification that opens today's calendar.
    static bool appointmentsDaily();
    static bool appointmentsHandoff();
    static bool paymentBot();
    // Local only: the back end has no copy of it.
    static bool backup();

    struct Scelte {
        bool chatMessages = true;
        bool chatMedia = true;
        bool appointmentsNew = true;
        bool appointmentsDaily = true;
        bool appointmentsHandoff = true;
        bool paymentBot = true;
    };
    // Writes the six switches the back end also keeps.
    static void saveLocal(const Scelte& scelte);
    // Copies the back end's switches ("chat_messages", ...): only fields holding a boolean are
    // taken, anything else leaves the local switch as it is.
    static void applyFromServer(const nlohmann::ordered_json& prefs);
    static void setBackup(bool value);
};

} // namespace vl
