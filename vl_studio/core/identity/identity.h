#pragma once
// Who the signed-in person is across rareved: person id, roles with commissions and colours,
// the studio the person owns and the rareved where the person is a guest; and a studio's
// roster. Read leniently from the back end's JSON: malformed elements are skipped one by one.

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

enum class IdentityStatus { unknown, resolved };

// One role of the person in one studio.
struct RoleView {
    QString studioId;
    QString roleType;
    // "active" marks a role in force.
    QString status;
    std::optional<qint64> commissionOwnClientBp;
    std::optional<qint64> commissionStudioReferredBp;
    std::optional<QString> colorToken;
    bool isGuest = false;
    std::optional<QString> affiliationId;

    static RoleView fromJson(const nlohmann::ordered_json& json);
    QString toString() const;
    bool operator==(const RoleView& other) const = default;
};

// One person in a studio's roster.
struct RosterView {
    QString personId;
    QString displayName;
    QString roleType;
    QString status;
    std::optional<QString> colorToken;
    bool isGuest = false;
    std::optional<QString> affiliationId;

    static RosterView fromJson(const nlohmann::ordered_json& json);
    // The body's "roster" list, else "entries", else the body itself when it is a list;
    // people without a person id are dropped.
    static QList<RosterView> listFromJson(const nlohmann::ordered_json& body);
    QString toString() const;
    bool operator==(const RosterView& other) const = default;
};

size_t qHash(const RosterView& roster, size_t seed = 0);

struct MyIdentity {
    IdentityStatus status = IdentityStatus::unknown;
    std::optional<QString> personId;
    QList<RoleView> roles;
    std::optional<QString> ownStudioId;
    QStringList guestOf;

    // Anything but a JSON true under "resolved" gives the unknown identity.
    static MyIdentity fromJson(const nlohmann::ordered_json& json);
    static const MyIdentity& unknown();

    bool hasOwnStudio() const;
    // Whether the roles tell if the person owns a studio; nothing when they cannot say (the
    // caller then falls back to the session's own flag).
    std::optional<bool> studioProprioDaiRuoli() const;
    QString toString() const;
    bool operator==(const MyIdentity& other) const = default;
};

// Readers shared by the identity, the colours and the regression records.
namespace identita {

// The value's text form: a string as it is, a number or bool in JSON form; "" for null/missing.
QString testo(const nlohmann::ordered_json& json, const char* key);
// The text form, or nothing when missing or empty.
std::optional<QString> idOrNull(const nlohmann::ordered_json& json, const char* key);
// An integer stays, another number is truncated, a trimmed decimal text is parsed; else nothing.
std::optional<qint64> intOrNull(const nlohmann::ordered_json& value);
// JSON true, the number 1, or the texts "1" and "true".
bool vero(const nlohmann::ordered_json& json, const char* key);

} // namespace identita

} // namespace vl
