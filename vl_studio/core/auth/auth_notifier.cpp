#include "vl_studio/core/auth/auth_notifier.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_errors.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_errori.h"
#include "vl_studio/core/auth/auth_notifier_passi.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/i18n/locale_notifier.h"
#include "vl_studio/core/identity/identity.h"

#include "platform/async/delay.h"
#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"

#include <QDebug>

namespace vl {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using namespace authpassi;

namespace {

constexpr std::chrono::milliseconds kLimiteRichieste = 12s;
constexpr std::chrono::milliseconds kLimitePush = 8s;
const QString kStudioDiProva = QStringLiteral("studio-di-prova");

// A free coroutine: a coroutine lambda's captures would die with the lambda.
QCoro::Task<> inviaTelemetria(std::weak_ptr<ApiClient> client, QString path, Json body)
{
    const std::shared_ptr<ApiClient> alive = client.lock();
    if (!alive)
        co_return;
    co_await alive->post(std::move(path), std::move(body));
}

} // namespace

AuthState AuthNotifier::build(velplat::Ref& ref)
{
    m_container = &ref.container();
    m_client = ref.read(apiClientProvider);
    m_servizi = ref.read(authServiziProvider);
    if (attesePerRiprovare.empty())
        attesePerRiprovare = {5s, 15s, 30s, 60s, 120s, 300s};

    ApiClientHooks hooks = m_servizi->agganciApi;
    const Vivo vivo = m_alive;
    AuthNotifier* self = this;
    velplat::ProviderContainer* container = m_container;
    hooks.onUnauthorized = [vivo, self] {
        if (!vivo.expired())
            self->handleUnauthorized();
    };
    hooks.onEmailToConfirm = [vivo, container, earlier = hooks.onEmailToConfirm] {
        if (earlier)
            earlier();
        if (!vivo.expired())
            container->readNotifier(rifiutiEmailDaConfermareProvider).aumenta();
    };
    hooks.demoActive = m_servizi->prova.attiva;
    m_client->setHooks(std::move(hooks));
    return AuthState::signedOut();
}

velplat::ProviderContainer* AuthNotifier::contenitore() const
{
    return m_container;
}

void AuthNotifier::avvia(QCoro::Task<> task)
{
    velplat::start(std::move(task));
}

void AuthNotifier::pubblica(AuthState next)
{
    const bool reale = next.isAuthenticated && !(m_servizi->prova.attiva && m_servizi->prova.attiva());
    setState(std::move(next));
    // What was read in the demo goes once the first real session arrives after leaving it.
    if (m_scartaAllaPrimaSessione && reale) {
        m_scartaAllaPrimaSessione = false;
        invalidaDatiEAffiliazioni();
    }
}

void AuthNotifier::caricando()
{
    pubblica(state().copyWith({.isLoading = true}));
}

void AuthNotifier::fallito(const QString& error)
{
    pubblica(state().copyWith({.error = error, .isLoading = false}));
}

void AuthNotifier::invalidaDatiEAffiliazioni()
{
    if (!m_container)
        return;
    passoSincrono([this] { if (m_servizi->invalidateDashDataProviders) m_servizi->invalidateDashDataProviders(*m_container); },
                  "[accesso] dati non invalidati: ");
    passoSincrono([this] { if (m_servizi->invalidateAffiliationProviders) m_servizi->invalidateAffiliationProviders(*m_container); },
                  "[accesso] affiliazioni non invalidate: ");
}

void AuthNotifier::armaTelemetria()
{
    if (!m_servizi->armaTelemetria)
        return;
    const std::weak_ptr<ApiClient> client = m_client;
    m_servizi->armaTelemetria([client](QString path, Json body) {
        return inviaTelemetria(client, std::move(path), std::move(body));
    });
}

QCoro::Task<> AuthNotifier::setAuth(QString studioId, QString token, QString userType,
                                    std::optional<QString> adminEmail, std::optional<QString> artistId)
{
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    if (servizi->prova.spegni)
        servizi->prova.spegni();
    m_client->setSession(token, studioId, userType);
    m_sessione = SessioneSalvata{token, studioId, userType, artistId, adminEmail};
    const Vivo vivo = m_alive;
    co_await SessioneSalvata::salva(token, studioId, userType, adminEmail, artistId);
    if (!vivo.expired())
        armaTelemetria();
}

QCoro::Task<> AuthNotifier::clientLogout()
{
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    const Vivo vivo = m_alive;
    co_await api.logout();
    co_await SessioneSalvata::togli();
    if (servizi->disarmaTelemetria)
        servizi->disarmaTelemetria();
    if (vivo.expired())
        co_return;
    m_sessione.token.reset();
    m_sessione.studioId.reset();
}

QCoro::Task<> AuthNotifier::sessioneStabilita(AuthState next)
{
    pubblica(std::move(next));
    co_await dopoIlProfilo();
}

QCoro::Task<> AuthNotifier::dopoIlProfilo()
{
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    const Vivo vivo = m_alive;
    co_await passo(servizi->resetTenancyEditor, "Canvas tenancy reset non-fatal: ");
    if (vivo.expired())
        co_return;
    passoSincrono(servizi->wsConnect, "[ws] connessione non avviata: ");
    if (m_container && servizi->warmAffiliationProvidersIfNeeded)
        passoSincrono([servizi, c = m_container] { servizi->warmAffiliationProvidersIfNeeded(*c); },
                      "[accesso] affiliazioni non avviate: ");
    avvia(lavoriDopoLAccesso(true));
}

QCoro::Task<> AuthNotifier::lavoriDopoLAccesso(bool identita)
{
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    const Vivo vivo = m_alive;
    if (servizi->pushAfterLogin)
        avvia(passo(servizi->pushAfterLogin, "Push afterLogin non-fatal: "));
    if (m_container && servizi->avviaIngestioneBuste) {
        velplat::ProviderContainer* container = m_container;
        std::function<QCoro::Task<>()> buste = [servizi, container] {
            return servizi->avviaIngestioneBuste(*container);
        };
        avvia(passo(std::move(buste), "Ingestione buste non avviata: "));
    }
    co_await refreshLegalStatus();
    if (vivo.expired() || !identita)
        co_return;
    co_await refreshIdentity();
}

QCoro::Task<> AuthNotifier::refreshLegalStatus()
{
    if (!state().isAuthenticated || state().role == AuthRole::artist)
        co_return;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const Vivo vivo = m_alive;
    const std::optional<QString> sessione = m_sessione.token;
    bool needs = false;
    try {
        const Json answer = co_await api.getLegalStatus(kLimiteRichieste);
        const auto flag = answer.find("needs_acceptance");
        needs = flag != answer.end() && flag->is_boolean() && flag->get<bool>();
    } catch (...) {
        needs = false;
    }
    // A late answer never lands on a later session (or on the demo after a sign-out).
    if (vivo.expired() || !state().isAuthenticated || m_sessione.token != sessione)
        co_return;
    pubblica(state().copyWith({.error = state().error, .needsLegalAcceptance = needs}));
}

QCoro::Task<> AuthNotifier::refreshIdentity()
{
    if (!state().isAuthenticated)
        co_return;
    const std::shared_ptr<ApiClient> client = m_client;
    const Vivo vivo = m_alive;
    const std::optional<QString> sessione = m_sessione.token;
    MyIdentity identity;
    try {
        const Json body = co_await velplat::withTimeout(client->get(QStringLiteral("/identity/me")), kLimiteRichieste);
        identity = MyIdentity::fromJson(body);
    } catch (...) {
        qInfo().noquote() << "Identity refresh non-fatal:" << velplat::exceptionText(std::current_exception());
        identity = MyIdentity::unknown();
    }
    if (vivo.expired() || !state().isAuthenticated || m_sessione.token != sessione)
        co_return;
    pubblica(state().copyWith({.error = state().error,
                               .identityStatus = identity.status,
                               .ownStudioId = identity.ownStudioId,
                               .personId = identity.personId,
                               .roles = identity.roles}));
}

QCoro::Task<AuthNotifier::EsitoProfilo> AuthNotifier::leggiProfiloAllAvvio(bool avvia)
{
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const Vivo vivo = m_alive;
    const SessioneSalvata saved = m_sessione;
    if (!saved.token || saved.token->isEmpty() || !saved.studioId || saved.studioId->isEmpty())
        throw ApiStateError("stored session without studio id");
    AuthState next;
    next.isAuthenticated = true;
    if (client->userType() == QStringLiteral("artist")) {
        const Json answer = co_await velplat::withTimeout(client->get(QStringLiteral("/artist/me")), kLimiteRichieste);
        if (vivo.expired())
            co_return EsitoProfilo::letto;
        if (!okVero(answer))
            co_return EsitoProfilo::nonValido;
        const Json artist = mappa(answer, "artist");
        const QString artistId = testoDi(artist, "id");
        co_await setAuth(*saved.studioId, *saved.token, QStringLiteral("artist"), std::nullopt, artistId);
        if (vivo.expired())
            co_return EsitoProfilo::letto;
        next.role = AuthRole::artist;
        next.studioId = client->studioId();
        next.artistId = nonVuoto(artistId);
        next.artistName = nonVuoto(testoDi(artist, "name"));
        next.accountType = QStringLiteral("artist");
    } else {
        const Json me = co_await api.getMe(kLimiteRichieste);
        if (vivo.expired())
            co_return EsitoProfilo::letto;
        QString roleText = testoDi(me, "role");
        if (roleText.isEmpty())
            roleText = testoDi(me, "auth_type");
        const QString email = testoDi(me, "email");
        co_await setAuth(*saved.studioId, *saved.token, QStringLiteral("admin"), email, std::nullopt);
        if (vivo.expired())
            co_return EsitoProfilo::letto;
        next.role = roleFromString(roleText);
        next.isSuperAdmin = me.contains("role") && ruoloServerESuperAdmin(me["role"]);
        next.email = nonVuoto(email);
        next.studioId = client->studioId();
        next.accountType = testoOr(me, "account_type", QStringLiteral("studio"));
        next.affiliationGuest = affiliationGuestFromMap(me);
        next.hasOwnStudio = boolFromMap(me, false);
    }
    pubblica(next);
    if (avvia)
        co_await dopoIlProfilo();
    co_return EsitoProfilo::letto;
}

QCoro::Task<> AuthNotifier::restaDentroSenzaProfilo(QString failure)
{
    qInfo().noquote() << "Auth init: profilo non arrivato, resto dentro e riprovo (" + failure + ")";
    AuthState next;
    next.isAuthenticated = true;
    next.studioId = m_client->studioId();
    if (m_client->userType() == QStringLiteral("artist")) {
        next.role = AuthRole::artist;
        next.artistId = nonVuoto(m_sessione.artistId.value_or(QString()));
        next.accountType = QStringLiteral("artist");
    } else {
        next.role = AuthRole::admin;
        next.email = nonVuoto(m_sessione.adminEmail.value_or(QString()));
    }
    pubblica(next);
    const Vivo vivo = m_alive;
    co_await dopoIlProfilo();
    if (!vivo.expired())
        avvia(riprovaProfilo());
}

QCoro::Task<> AuthNotifier::riprovaProfilo()
{
    const Vivo vivo = m_alive;
    const std::optional<QString> token = m_sessione.token;
    const std::vector<std::chrono::milliseconds> attese = attesePerRiprovare;
    for (const std::chrono::milliseconds attesa : attese) {
        co_await velplat::delay(attesa);
        if (vivo.expired() || !state().isAuthenticated)
            co_return;
        if (!m_sessione.token || m_sessione.token != token)
            co_return;
        std::exception_ptr failure;
        EsitoProfilo esito = EsitoProfilo::letto;
        try {
            esito = co_await leggiProfiloAllAvvio(false);
        } catch (...) {
            failure = std::current_exception();
        }
        if (vivo.expired())
            co_return;
        if (!failure) {
            if (esito == EsitoProfilo::nonValido) {
                pubblica(AuthState::signedOut());
                co_await logout();
            }
            co_return;
        }
        const std::optional<int> status = statoHttp(failure);
        if (status == 401) {
            pubblica(AuthState::signedOut());
            co_await logout();
            co_return;
        }
        if (!eHttp(failure))
            qInfo().noquote() << "[accesso] profilo ancora non arrivato:" << velplat::exceptionText(failure);
    }
}

QCoro::Task<> AuthNotifier::init()
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    pubblica(state().copyWith({.isLoading = true}));
    std::exception_ptr failure;
    try {
        client->init();
        SessioneSalvata saved = co_await SessioneSalvata::carica();
        if (vivo.expired())
            co_return;
        m_sessione = saved;
        if (saved.token && !saved.token->isEmpty())
            client->setSession(*saved.token, saved.studioId.value_or(QString()), saved.userType);
        else
            client->clearSession();
        if (client->isAuthenticated()) {
            armaTelemetria();
            std::exception_ptr profilo;
            EsitoProfilo esito = EsitoProfilo::letto;
            try {
                esito = co_await leggiProfiloAllAvvio(true);
            } catch (...) {
                profilo = std::current_exception();
            }
            if (vivo.expired())
                co_return;
            if ((!profilo && esito == EsitoProfilo::nonValido) || statoHttp(profilo) == 401) {
                co_await clientLogout();
                if (vivo.expired())
                    co_return;
                pubblica(AuthState::signedOut());
            } else if (profilo) {
                co_await restaDentroSenzaProfilo(velplat::exceptionText(profilo));
            }
        } else {
            co_await entraNellaProva();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (vivo.expired())
        co_return;
    pubblica(state().copyWith({.isLoading = false}));
    if (failure)
        std::rethrow_exception(failure);
}

void AuthNotifier::handleUnauthorized()
{
    if (state().isAuthenticated && !state().isLoading)
        avvia(logout());
}

QCoro::Task<> AuthNotifier::logout()
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    permessoDopoBenvenuto = false;
    if (servizi->pushBeforeLogout) {
        std::function<QCoro::Task<>()> push = [servizi] {
            return velplat::withTimeout(servizi->pushBeforeLogout(), kLimitePush);
        };
        co_await passo(std::move(push), "Push beforeLogout non-fatal: ");
    }
    std::exception_ptr failed;
    try {
        co_await clientLogout();
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed)
        qWarning().noquote() << "[uscita] sessione non tolta:" << velplat::exceptionText(failed);
    co_await passo(servizi->togliNotifiche, "[uscita] notifiche non tolte: ");
    passoSincrono(servizi->dimenticaRigheNotifiche, "[uscita] righe delle notifiche non tolte: ");
    co_await passo(servizi->dimenticaPdfAperti, "[uscita] PDF aperti non tolti: ");
    passoSincrono(servizi->wsDisconnect, "[ws] chiusura non riuscita: ");
    if (vivo.expired())
        co_return;
    if (velplat::ProviderContainer* container = m_container) {
        invalidaDatiEAffiliazioni();
        if (servizi->invalidateBuste)
            passoSincrono([servizi, container] { servizi->invalidateBuste(*container); }, "[uscita] buste non invalidate: ");
        if (servizi->dimenticaDeposito) {
            std::function<QCoro::Task<>()> deposito = [servizi, container] {
                return velplat::withTimeout(servizi->dimenticaDeposito(*container), servizi->limiteDeposito);
            };
            co_await passo(std::move(deposito), "[uscita] deposito non svuotato: ");
        }
    }
    co_await passo(servizi->resetTenancyEditor, "Canvas tenancy reset non-fatal: ");
    if (vivo.expired())
        co_return;
    co_await entraNellaProva();
}

QCoro::Task<> AuthNotifier::entraNellaProva()
{
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    const Vivo vivo = m_alive;
    if (!servizi->prova.presente()) {
        // Never a session that only pretends to be the demo: the sign-in screen instead.
        qInfo().noquote() << "[prova] modalita di prova non disponibile: accesso";
        pubblica(AuthState::signedOut());
        co_return;
    }
    const QString lingua = m_container ? m_container->read(localeProvider) : QStringLiteral("it");
    bool terminiAccettati = false;
    std::exception_ptr failed;
    try {
        terminiAccettati = co_await servizi->prova.accendi(lingua);
    } catch (...) {
        failed = std::current_exception();
    }
    if (vivo.expired())
        co_return;
    if (failed || !servizi->prova.attiva()) {
        qWarning().noquote() << "[prova] non avviata:" << (failed ? velplat::exceptionText(failed) : QString());
        pubblica(AuthState::signedOut());
        co_return;
    }
    AuthState demo;
    demo.isAuthenticated = true;
    demo.role = AuthRole::admin;
    demo.studioId = kStudioDiProva;
    demo.hasOwnStudio = true;
    demo.needsLegalAcceptance = !terminiAccettati;
    pubblica(demo);
}

QCoro::Task<> AuthNotifier::esciDallaProva()
{
    const AuthServizi::Prova& prova = m_servizi->prova;
    if (!prova.presente() || !prova.attiva())
        co_return;
    if (prova.giroDalTuoStudio && prova.giroDalTuoStudio()) {
        co_await tornaDalGiroAlTuoStudio();
        co_return;
    }
    prova.spegni();
    m_scartaAllaPrimaSessione = true;
    invalidaDatiEAffiliazioni();
    pubblica(AuthState::signedOut());
}

QCoro::Task<> AuthNotifier::entraNelGiroDalTuoStudio()
{
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    if (!servizi->prova.presente() || servizi->prova.attiva())
        co_return;
    const Vivo vivo = m_alive;
    passoSincrono(servizi->wsDisconnect, "[ws] chiusura non riuscita: ");
    // The tour answers every request itself, so the studio's telemetry would be posted into it
    // (and lost there). Quiet until the return, whose start-up arms it again.
    if (servizi->disarmaTelemetria)
        servizi->disarmaTelemetria();
    co_await entraNellaProva();
    if (vivo.expired())
        co_return;
    if (!servizi->prova.attiva()) {
        if (m_client->isAuthenticated())
            armaTelemetria();
        co_return;
    }
    if (servizi->prova.segnaGiroDalTuoStudio)
        servizi->prova.segnaGiroDalTuoStudio();
    if (state().needsLegalAcceptance)
        pubblica(state().copyWith({.error = state().error, .needsLegalAcceptance = false}));
    invalidaDatiEAffiliazioni();
}

QCoro::Task<> AuthNotifier::tornaDalGiroAlTuoStudio()
{
    const AuthServizi::Prova& prova = m_servizi->prova;
    if (!prova.presente() || !prova.giroDalTuoStudio || !prova.giroDalTuoStudio())
        co_return;
    prova.spegni();
    m_scartaAllaPrimaSessione = true;
    invalidaDatiEAffiliazioni();
    co_await init();
}

void AuthNotifier::clearError()
{
    if (state().error)
        pubblica(state().copyWith({}));
}

void AuthNotifier::clearLegalAcceptanceGate()
{
    pubblica(state().copyWith({.error = state().error, .needsLegalAcceptance = false}));
}

} // namespace vl
