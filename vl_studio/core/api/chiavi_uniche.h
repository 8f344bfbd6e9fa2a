#pragma once
// Idempotency keys for the writes that create money or bookings: the same path and body get
// the same "Idempotency-Key" for 30 s from the key's first use, so the back end can tell a
// repetition (a retry after a lost answer, a double click, our own re-send) from a new write.

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace vl {

class ChiaviUniche {
public:
    using Now = std::function<std::chrono::milliseconds()>;
    // Fills the given 16 bytes from a secure random source.
    using Random = std::function<void(quint8 (&bytes)[16])>;

    explicit ChiaviUniche(Now now, Random random = systemRandom());

    // Whether a request is one of the covered writes (a POST to one of the listed routes,
    // judged from the first "/dash/" of the address path on, trailing "/" ignored).
    static bool coperta(const QString& method, const QUrl& address);

    // The key for a request: the one made for the same path and body less than 30 s ago, or a
    // new one.
    QString chiavePer(const QUrl& address, const QString& bodyText);

    // The body as the text that tells requests apart: empty when absent, a string as it
    // stands, anything else as compact JSON.
    static QString testoDelCorpo(const std::optional<nlohmann::ordered_json>& body);

    // A random RFC 9562 version-4 UUID in lower-case hex.
    static QString uuidV4(const Random& random);

    static Random systemRandom();

private:
    struct Chiave {
        QString chiave;
        std::chrono::milliseconds quando;
    };

    Now m_now;
    Random m_random;
    std::map<QString, Chiave> m_chiavi;
};

} // namespace vl
