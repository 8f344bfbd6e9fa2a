#include "vl_studio/core/auth/google_oauth.h"

#include "platform/crypto/secure_random.h"

#include <QDebug>
#include <QUrlQuery>

#include <stdexcept>

namespace vl {

namespace {

constexpr qint64 kValiditaSecondi = 300;

const QStringList& chiaviDaTogliere()
{
    static const QStringList keys{QStringLiteral("code"),          QStringLiteral("state"),
                                  QStringLiteral("dash_token"),    QStringLiteral("studio_id"),
                                  QStringLiteral("email"),         QStringLiteral("account_type"),
                                  QStringLiteral("affiliation_guest"), QStringLiteral("analytics"),
                                  QStringLiteral("motivo")};
    return keys;
}

QMap<QString, QString> parametri(const QUrl& address)
{
    QMap<QString, QString> params;
    for (const auto& [key, value] : QUrlQuery(address).queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    return params;
}

} // namespace

GoogleOAuthPendingLogin::GoogleOAuthPendingLogin(Orologio orologio, Casuale casuale)
    : m_orologio(orologio ? std::move(orologio) : Orologio([] { return QDateTime::currentDateTimeUtc(); }))
    , m_casuale(casuale ? std::move(casuale) : Casuale([](qsizetype n) { return velplat::randomBytes(n); }))
{
}

QString GoogleOAuthPendingLogin::avvia()
{
    m_nonce = QString::fromLatin1(m_casuale(32).toHex());
    m_state.reset();
    m_avviatoIl = m_orologio();
    m_consumato = false;
    m_motivoScarto.reset();
    return *m_nonce;
}

void GoogleOAuthPendingLogin::confermaAvvio(const QString& state)
{
    if (!m_nonce)
        throw std::logic_error("confermaAvvio() senza avvia(): nessun nonce da legare");
    m_state = state;
    m_avviatoIl = m_orologio();
}

std::optional<GoogleOAuthCallbackAccettato> GoogleOAuthPendingLogin::accetta(const QMap<QString, QString>& params)
{
    const auto rifiuta = [this](const char* reason) {
        m_motivoScarto = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (!params.value(QStringLiteral("dash_token")).trimmed().isEmpty())
        return rifiuta("oauth_callback_legacy_token");
    const QString code = params.value(QStringLiteral("code")).trimmed();
    if (code.isEmpty())
        return rifiuta("oauth_callback_missing_code");
    const QString state = params.value(QStringLiteral("state")).trimmed();
    if (state.isEmpty())
        return rifiuta("oauth_callback_missing_state");
    if (!m_nonce || !m_state)
        return rifiuta("oauth_callback_unsolicited");
    if (m_consumato)
        return rifiuta("oauth_callback_already_consumed");
    if (!m_avviatoIl || m_avviatoIl->msecsTo(m_orologio()) > kValiditaSecondi * 1000)
        return rifiuta("oauth_callback_expired");
    if (state != *m_state)
        return rifiuta("oauth_callback_state_mismatch");
    m_consumato = true;
    m_motivoScarto.reset();
    return GoogleOAuthCallbackAccettato{code, *m_nonce};
}

void GoogleOAuthPendingLogin::annulla()
{
    m_nonce.reset();
    m_state.reset();
    m_avviatoIl.reset();
    m_consumato = false;
}

GoogleOAuthLinkHandler& GoogleOAuthLinkHandler::instance()
{
    static GoogleOAuthLinkHandler handler;
    return handler;
}

void GoogleOAuthLinkHandler::start(Callback callback)
{
    m_callback = std::move(callback);
}

void GoogleOAuthLinkHandler::ricevi(const QUrl& address)
{
    const std::optional<QMap<QString, QString>> params = parseGoogleOAuthCallback(address);
    if (!params) {
        // The address itself is not logged: its query may carry codes.
        if (isGoogleOAuthCallbackUri(address))
            qInfo().noquote() << "oauth_callback_scartato: formato non valido o legacy";
        return;
    }
    const std::optional<GoogleOAuthCallbackAccettato> accepted = m_pending.accetta(*params);
    if (!accepted) {
        qInfo().noquote() << "oauth_callback_scartato: " + m_pending.motivoScarto().value_or(QString());
        return;
    }
    if (m_callback)
        m_callback(*accepted);
}

void GoogleOAuthLinkHandler::dispose()
{
    m_callback = nullptr;
    m_pending.annulla();
}

bool isGoogleOAuthCallbackUri(const QUrl& address)
{
    return address.scheme() == QStringLiteral("vlstudio")
        && (address.host() == QStringLiteral("oauth-callback") || address.path() == QStringLiteral("/oauth-callback"));
}

std::optional<QMap<QString, QString>> parseGoogleOAuthCallback(const QUrl& address)
{
    if (!isGoogleOAuthCallbackUri(address))
        return std::nullopt;
    const QMap<QString, QString> params = parametri(address);
    if (!params.value(QStringLiteral("dash_token")).trimmed().isEmpty())
        return std::nullopt;
    const QString code = params.value(QStringLiteral("code")).trimmed();
    const QString state = params.value(QStringLiteral("state")).trimmed();
    if (code.isEmpty() || state.isEmpty())
        return std::nullopt;
    return QMap<QString, QString>{{QStringLiteral("code"), code}, {QStringLiteral("state"), state}};
}

QUrl uriWithoutGoogleOAuthQuery(const QUrl& address)
{
    QUrlQuery query(address);
    for (const QString& key : chiaviDaTogliere())
        query.removeAllQueryItems(key);
    QUrl cleaned = address;
    cleaned.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    return cleaned;
}

} // namespace vl
