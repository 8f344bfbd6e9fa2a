#include "vl_studio/core/identity/identity.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace vl {

using Json = nlohmann::ordered_json;

namespace identita {

namespace {

QString testoDi(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

const Json* campo(const Json& json, const char* key)
{
    if (!json.is_object())
        return nullptr;
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

} // namespace

QString testo(const Json& json, const char* key)
{
    const Json* value = campo(json, key);
    return value ? testoDi(*value) : QString();
}

std::optional<QString> idOrNull(const Json& json, const char* key)
{
    const QString text = testo(json, key);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<qint64> intOrNull(const Json& value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(number));
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

bool vero(const Json& json, const char* key)
{
    const Json* value = campo(json, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_integer())
        return value->get<qint64>() == 1;
    if (value->is_number_float())
        return value->get<double>() == 1.0;
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        return text == "1" || text == "true";
    }
    return false;
}

} // namespace identita

namespace {

std::optional<qint64> intDi(const Json& json, const char* key)
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(key);
    return it == json.end() ? std::nullopt : identita::intOrNull(*it);
}

QString opzionale(const std::optional<QString>& value)
{
    return value ? *value : QStringLiteral("null");
}

QString numero(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString booleano(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

RoleView RoleView::fromJson(const Json& json)
{
    RoleView role;
    role.studioId = identita::testo(json, "studio_id");
    role.roleType = identita::testo(json, "role_type");
    role.status = identita::testo(json, "status");
    role.commissionOwnClientBp = intDi(json, "commission_own_client_bp");
    role.commissionStudioReferredBp = intDi(json, "commission_studio_referred_bp");
    role.colorToken = identita::idOrNull(json, "color_token");
    role.isGuest = identita::vero(json, "is_guest");
    role.affiliationId = identita::idOrNull(json, "affiliation_id");
    return role;
}

QString RoleView::toString() const
{
    return QStringLiteral("RoleView(studioId: %1, roleType: %2, status: %3, commissionOwnClientBp: %4, "
                          "commissionStudioReferredBp: %5, colorToken: %6, isGuest: %7, affiliationId: %8)")
        .arg(studioId, roleType, status, numero(commissionOwnClientBp), numero(commissionStudioReferredBp),
             opzionale(colorToken), booleano(isGuest), opzionale(affiliationId));
}

RosterView RosterView::fromJson(const Json& json)
{
    RosterView entry;
    entry.personId = identita::testo(json, "person_id");
    entry.displayName = identita::testo(json, "display_name");
    entry.roleType = identita::testo(json, "role_type");
    entry.status = identita::testo(json, "status");
    entry.colorToken = identita::idOrNull(json, "color_token");
    entry.isGuest = identita::vero(json, "is_guest");
    entry.affiliationId = identita::idOrNull(json, "affiliation_id");
    return entry;
}

QList<RosterView> RosterView::listFromJson(const Json& body)
{
    const Json* list = nullptr;
    if (body.is_array()) {
        list = &body;
    } else if (body.is_object()) {
        auto it = body.find("roster");
        if (it == body.end())
            it = body.find("entries");
        if (it != body.end())
            list = &*it;
    }
    QList<RosterView> roster;
    if (!list || !list->is_array())
        return roster;
    for (const Json& element : *list) {
        if (!element.is_object())
            continue;
        RosterView entry = fromJson(element);
        if (!entry.personId.isEmpty())
            roster.append(std::move(entry));
    }
    return roster;
}

QString RosterView::toString() const
{
    return QStringLiteral("RosterView(personId: %1, roleType: %2, status: %3, colorToken: %4, isGuest: %5)")
        .arg(personId, roleType, status, opzionale(colorToken), booleano(isGuest));
}

size_t qHash(const RosterView& roster, size_t seed)
{
    return qHashMulti(seed, roster.personId, roster.displayName, roster.roleType, roster.status,
                      roster.colorToken.value_or(QString()), roster.colorToken.has_value(), roster.isGuest,
                      roster.affiliationId.value_or(QString()), roster.affiliationId.has_value());
}

MyIdentity MyIdentity::fromJson(const Json& json)
{
    if (!json.is_object())
        return unknown();
    const auto resolved = json.find("resolved");
    if (resolved == json.end() || !resolved->is_boolean() || !resolved->get<bool>())
        return unknown();
    MyIdentity identity;
    identity.status = IdentityStatus::resolved;
    identity.personId = identita::idOrNull(json, "person_id");
    identity.ownStudioId = identita::idOrNull(json, "own_studio_id");
    const auto roles = json.find("roles");
    if (roles != json.end() && roles->is_array()) {
        for (const Json& element : *roles) {
            if (element.is_object())
                identity.roles.append(RoleView::fromJson(element));
        }
    }
    const auto guests = json.find("guest_of");
    if (guests != json.end() && guests->is_array()) {
        for (const Json& element : *guests) {
            if (element.is_null())
                continue;
            const QString text = element.is_string() ? QString::fromStdString(element.get<std::string>())
                                                     : QString::fromStdString(element.dump());
            if (!text.isEmpty())
                identity.guestOf.append(text);
        }
    }
    return identity;
}

const MyIdentity& MyIdentity::unknown()
{
    static const MyIdentity identity;
    return identity;
}

bool MyIdentity::hasOwnStudio() const
{
    return status == IdentityStatus::resolved && ownStudioId.has_value();
}

std::optional<bool> MyIdentity::studioProprioDaiRuoli() const
{
    if (status != IdentityStatus::resolved || roles.isEmpty())
        return std::nullopt;
    return hasOwnStudio();
}

QString MyIdentity::toString() const
{
    return QStringLiteral("MyIdentity(status: %1, personId: %2, roles: %3, ownStudioId: %4, guestOf: [%5])")
        .arg(status == IdentityStatus::resolved ? QStringLiteral("resolved") : QStringLiteral("unknown"),
             opzionale(personId), QString::number(roles.size()), opzionale(ownStudioId),
             guestOf.join(QStringLiteral(", ")));
}

} // namespace vl
