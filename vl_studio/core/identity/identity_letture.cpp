#include "vl_studio/core/identity/identity_letture.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_path.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

namespace {

QString percorsoRoster(const QString& studio)
{
    return apiPath({QStringLiteral("identity"), QStringLiteral("rareved"), studio, QStringLiteral("roster")});
}

} // namespace

QCoro::Task<MyIdentity> leggiMiaIdentita(ApiClient& client)
{
    if (!client.isAuthenticated())
        co_return MyIdentity::unknown();
    try {
        const nlohmann::ordered_json body = co_await client.get(QStringLiteral("/identity/me"));
        co_return MyIdentity::fromJson(body);
    } catch (...) {
        qInfo().noquote() << "[identita] identita non letta:" << velplat::exceptionText(std::current_exception());
    }
    co_return MyIdentity::unknown();
}

QCoro::Task<QList<RosterView>> leggiRosterStudio(ApiClient& client)
{
    const std::optional<QString> studio = client.studioId();
    if (!client.isAuthenticated() || !studio || studio->isEmpty())
        co_return QList<RosterView>();
    try {
        const QString path = percorsoRoster(*studio);
        const nlohmann::ordered_json body = co_await client.get(path);
        co_return RosterView::listFromJson(body);
    } catch (...) {
        qInfo().noquote() << "[identita] roster non letto:" << velplat::exceptionText(std::current_exception());
    }
    co_return QList<RosterView>();
}

} // namespace vl
