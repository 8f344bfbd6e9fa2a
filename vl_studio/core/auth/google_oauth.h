#pragma once
// The return of a Google sign-in from the external browser through "vlstudio://oauth-callback":
// one pending attempt with its application nonce, bound to the state the back end gave it,
// accepted once and only within 300 s. A session token in the address is never accepted.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace vl {

struct GoogleOAuthCallbackAccettato {
    QString code;
    QString nonce;
};

class GoogleOAuthPendingLogin {
public:
    using Orologio = std::function<QDateTime()>;
    using Casuale = std::function<QByteArray(qsizetype)>;

    // The system clock and secure random source unless given.
    explicit GoogleOAuthPendingLogin(Orologio orologio = {}, Casuale casuale = {});

    // Starts an attempt: a new nonce (32 random bytes as 64 lower-case hex characters).
    QString avvia();
    // Binds the back end's state to the attempt; throws std::logic_error without avvia().
    void confermaAvvio(const QString& state);
    // The parameters of the return address -> the accepted callback, or nothing with
    // motivoScarto() saying why.
    std::optional<GoogleOAuthCallbackAccettato> accetta(const QMap<QString, QString>& params);
    void annulla();

    const std::optional<QString>& nonce() const { return m_nonce; }
    const std::optional<QString>& state() const { return m_state; }
    bool consumato() const { return m_consumato; }
    const std::optional<QString>& motivoScarto() const { return m_motivoScarto; }

private:
    Orologio m_orologio;
    Casuale m_casuale;
    std::optional<QString> m_nonce;
    std::optional<QString> m_state;
    std::optional<QDateTime> m_avviatoIl;
    bool m_consumato = false;
    std::optional<QString> m_motivoScarto;
};

// Listens for return addresses: the deep-link receiver hands every incoming address (and the
// one the application was launched with) to ricevi(); accepted callbacks reach the callback
// given to start().
class GoogleOAuthLinkHandler {
public:
    using Callback = std::function<void(const GoogleOAuthCallbackAccettato&)>;

    static GoogleOAuthLinkHandler& instance();

    void start(Callback callback);
    void ricevi(const QUrl& address);
    void dispose();
    GoogleOAuthPendingLogin& pending() { return m_pending; }

private:
    GoogleOAuthPendingLogin m_pending;
    Callback m_callback;
};

// Scheme "vlstudio" with host "oauth-callback" or path "/oauth-callback".
bool isGoogleOAuthCallbackUri(const QUrl& address);
// {"code", "state"} trimmed and both non-empty, for a callback address without "dash_token".
std::optional<QMap<QString, QString>> parseGoogleOAuthCallback(const QUrl& address);
// The address without the query keys the browser sign-in and channel connections leave.
QUrl uriWithoutGoogleOAuthQuery(const QUrl& address);

} // namespace vl
