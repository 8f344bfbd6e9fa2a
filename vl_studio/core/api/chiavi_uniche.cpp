#include "vl_studio/core/api/chiavi_uniche.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <cstring>

namespace vl {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kKeepTime = 30s;

const std::array<QRegularExpression, 11>& rotte()
{
    static const std::array<QRegularExpression, 11> patterns = {
        QRegularExpression(QStringLiteral("^/dash/bookings/manual$")),
        QRegularExpression(QStringLiteral("^/dash/artist/bookings/manual$")),
        QRegularExpression(QStringLiteral("^/dash/affiliations/host/[^/]+/bookings/manual$")),
        QRegularExpression(QStringLiteral("^/dash/events$")),
        QRegularExpression(QStringLiteral("^/dash/deposits$")),
        QRegularExpression(QStringLiteral("^/dash/deposits/[^/]+/collect$")),
        QRegularExpression(QStringLiteral("^/dash/bookings/[^/]+/confirm-payment$")),
        QRegularExpression(QStringLiteral("^/dash/pagamenti/incasso$")),
        QRegularExpression(QStringLiteral("^/dash/pagamenti/terminal/incasso$")),
        QRegularExpression(QStringLiteral("^/dash/magazzino/ordini/[^/]+/paga$")),
        // Accepting a client handoff books the appointment into the receiver's calendar.
        QRegularExpression(QStringLiteral("^/dash/studio/chat/handoff/[^/]+/respond$")),
    };
    return patterns;
}

// The encoded path: an id holding an encoded "/" stays one segment.
QString pathOf(const QUrl& address)
{
    return address.path(QUrl::FullyEncoded);
}

} // namespace

ChiaviUniche::ChiaviUniche(Now now, Random random)
    : m_now(std::move(now))
    , m_random(std::move(random))
{
}

bool ChiaviUniche::coperta(const QString& method, const QUrl& address)
{
    if (method.toUpper() != QStringLiteral("POST"))
        return false;
    const QString path = pathOf(address);
    const qsizetype start = path.indexOf(QStringLiteral("/dash/"));
    if (start < 0)
        return false;
    QString route = path.mid(start);
    while (route.endsWith(QLatin1Char('/')))
        route.chop(1);
    for (const QRegularExpression& pattern : rotte()) {
        if (pattern.match(route).hasMatch())
            return true;
    }
    return false;
}

QString ChiaviUniche::chiavePer(const QUrl& address, const QString& bodyText)
{
    const std::chrono::milliseconds now = m_now();
    std::erase_if(m_chiavi, [now](const auto& entry) { return now - entry.second.quando > kKeepTime; });
    const QString request = pathOf(address) + QLatin1Char('\n') + bodyText;
    const auto found = m_chiavi.find(request);
    if (found != m_chiavi.end())
        return found->second.chiave;
    const QString chiave = uuidV4(m_random);
    m_chiavi.emplace(request, Chiave{chiave, now});
    return chiave;
}

QString ChiaviUniche::testoDelCorpo(const std::optional<nlohmann::ordered_json>& body)
{
    if (!body || body->is_null())
        return QString();
    if (body->is_string())
        return QString::fromStdString(body->get<std::string>());
    // Invalid UTF-8 inside strings is replaced rather than thrown on.
    return QString::fromStdString(body->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QString ChiaviUniche::uuidV4(const Random& random)
{
    quint8 bytes[16] = {};
    random(bytes);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(bytes), 16).toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-'
                               + hex.mid(20, 12));
}

ChiaviUniche::Random ChiaviUniche::systemRandom()
{
    return [](quint8(&bytes)[16]) {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        std::memcpy(bytes, words, sizeof(words));
    };
}

} // namespace vl
