#pragma once
// One remembered quick-login key and the stored text of the whole list.
//
// The stored text is {"v": 2, "account": [ {key_id, seme, email, studio_id, nome, tipo,
// usato_at}, ... ]}, newest use first. Reading also accepts a bare list of key objects and a
// single key object (the one-account form of earlier versions). The seed ("seme") is key
// material: it never reaches a log line.

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velimp {

struct ChiaveImpronta {
    QString keyId;
    // The 32-byte Ed25519 seed in standard base64 with padding.
    QString seme;
    QString email;
    QString studioId;
    // The studio name known at the last sign-in; may be empty.
    QString nome;
    // "studio", "scuola" or "negozio" ("artista" is labelled too).
    QString tipo = QStringLiteral("studio");
    // Milliseconds since the epoch of registration, last refresh or last quick sign-in; 0 unknown.
    qint64 usatoAt = 0;

    // Same studio id and e-mail, each compared lower-cased.
    bool stessoAccount(const QString& studioId, const QString& email) const;

    nlohmann::ordered_json toJson() const;
    // Nothing for a non-object or an element without "key_id" or "seme".
    static std::optional<ChiaveImpronta> daMappa(const nlohmann::ordered_json& map);

    friend bool operator==(const ChiaveImpronta&, const ChiaveImpronta&) = default;
};

// The key of an account in the service's sets: lower-cased studio id, "|", lower-cased e-mail.
QString chiaveAccount(const QString& studioId, const QString& email);

// Newest use first.
void ordinaChiavi(QList<ChiaveImpronta>& chiavi);

QString inTesto(const QList<ChiaveImpronta>& chiavi);
// Empty, missing or unparsable text gives an empty list; unusable elements are skipped.
QList<ChiaveImpronta> daTesto(const std::optional<QString>& testo);

} // namespace velimp
