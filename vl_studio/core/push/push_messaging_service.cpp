#include "vl_studio/core/push/push_messaging_service.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/auth/auth_provider.h"

#include "platform/async/delay.h"
#include "platform/async/exception_text.h"
#include "platform/async/timeout_error.h"
#include "platform/async/with_timeout.h"

#include <QDebug>
#include <QPointer>

namespace vl {

namespace {

using namespace std::chrono_literals;

void registraFallimento(const char* hook)
{
    qInfo().noquote() << QStringLiteral("PushMessaging %1 error: ").arg(QLatin1String(hook))
                             + velplat::exceptionText(std::current_exception());
}

bool vero(const nlohmann::ordered_json& answer, const char* key)
{
    const auto it = answer.find(key);
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

QCoro::Task<QString> PushNonConfigurato::registra(ApiClient&)
{
    co_return PushMessagingService::kFirebaseNonConfigurato;
}

QCoro::Task<> PushNonConfigurato::annullaRegistrazione(ApiClient&)
{
    co_return;
}

PushMessagingService::PushMessagingService(Dipendenze dipendenze, QObject* parent)
    : QObject(parent)
    , m_dip(std::move(dipendenze))
{
    if (!m_dip.piattaforma)
        m_dip.piattaforma = std::make_shared<PushNonConfigurato>();
    if (!m_dip.permessoDopoBenvenuto)
        m_dip.permessoDopoBenvenuto = [] { return permessoDopoBenvenuto; };
    if (!m_dip.attendi)
        m_dip.attendi = [](std::chrono::milliseconds pausa) { return velplat::delay(pausa); };
}

PushMessagingService::~PushMessagingService() = default;

QCoro::Task<> PushMessagingService::setUp()
{
    co_return;
}

QCoro::Task<> PushMessagingService::afterLogin(ApiClient& client)
{
    if (!conAccesso(client))
        co_return;
    QPointer<PushMessagingService> self(this);
    m_client = &client;
    try {
        const QString path = QStringLiteral("/studio/notifications");
        const nlohmann::ordered_json answer = co_await client.get(path);
        // Only an explicit false turns local notifications off; null counts as on.
        if (self && answer.is_object() && vero(answer, "ok") && answer.contains("enabled")
            && self->m_dip.notifiche.impostaAbilitate) {
            const nlohmann::ordered_json& enabled = answer["enabled"];
            self->m_dip.notifiche.impostaAbilitate(!(enabled.is_boolean() && !enabled.get<bool>()));
        }
    } catch (...) {
        // The switch stays as it was; registration goes on.
    }
    if (!self)
        co_return;
    co_await self->registerWithRetry(client);
}

QCoro::Task<> PushMessagingService::onAppResumed(ApiClient& client)
{
    if (!conAccesso(client) || !notificheAccese())
        co_return;
    m_client = &client;
    co_await registerWithRetry(client, 3);
}

QCoro::Task<> PushMessagingService::applyUserPreference(ApiClient& client, bool enabled)
{
    if (!conAccesso(client))
        co_return;
    m_client = &client;
    if (enabled) {
        co_await registerWithRetry(client, 4);
        co_return;
    }
    try {
        co_await unregister(client);
    } catch (...) {
        registraFallimento("applyUserPreference");
    }
}

QCoro::Task<> PushMessagingService::beforeLogout(ApiClient& client)
{
    QPointer<PushMessagingService> self(this);
    const std::chrono::milliseconds limite = m_dip.limiteUscita;
    try {
        QCoro::Task<> togli = unregister(client);
        co_await velplat::withTimeout(std::move(togli), limite);
    } catch (const velplat::TimeoutError&) {
        qInfo().noquote() << "PushMessaging beforeLogout: oltre 8s, esco lo stesso";
    }
    if (self)
        self->m_client = nullptr;
}

QCoro::Task<> PushMessagingService::syncRegistration(ApiClient& client)
{
    if (!conAccesso(client))
        co_return;
    QPointer<PushMessagingService> self(this);
    m_client = &client;
    if (!notificheAccese()) {
        co_await unregister(client);
        co_return;
    }
    const std::shared_ptr<PiattaformaPush> piattaforma = m_dip.piattaforma;
    const QString status = co_await piattaforma->registra(client);
    if (self)
        self->setStatus(status);
}

QCoro::Task<> PushMessagingService::registerWithRetry(ApiClient& client, int maxAttempts)
{
    QPointer<PushMessagingService> self(this);
    m_client = &client;
    if (m_dip.permessoDopoBenvenuto()) {
        setStatus(kPermessoDopoBenvenuto);
        co_return;
    }
    const auto attendi = m_dip.attendi;
    for (int i = 0; i < maxAttempts; ++i) {
        try {
            co_await self->syncRegistration(client);
        } catch (...) {
            registraFallimento("syncRegistration");
        }
        if (i + 1 < maxAttempts) {
            const std::chrono::milliseconds pausa = std::chrono::seconds(2 * (i + 1));
            co_await attendi(pausa);
        }
        if (!self)
            co_return;
    }
}

QCoro::Task<> PushMessagingService::unregister(ApiClient& client)
{
    const std::shared_ptr<PiattaformaPush> piattaforma = m_dip.piattaforma;
    co_await piattaforma->annullaRegistrazione(client);
}

void PushMessagingService::segnalaBackupCloud(bool riuscito)
{
    // Nothing to register with the facility for a backup on this platform.
    Q_UNUSED(riuscito);
}

void PushMessagingService::setStatus(const QString& status)
{
    if (status == m_status)
        return;
    m_status = status;
    qInfo().noquote() << "PushMessaging status: " + status;
    Q_EMIT statusCambiato(status);
}

bool PushMessagingService::conAccesso(const ApiClient& client) const
{
    return client.isAuthenticated();
}

bool PushMessagingService::notificheAccese() const
{
    return m_dip.notifiche.abilitate && m_dip.notifiche.abilitate();
}

} // namespace vl

#include "moc_push_messaging_service.cpp"
