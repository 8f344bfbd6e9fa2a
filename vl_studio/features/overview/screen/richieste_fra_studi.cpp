#include "vl_studio/features/overview/screen/richieste_fra_studi.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"

#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/providers/overview_repository.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/sites/affiliazione_host.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/zone_handler.h"
#include "platform/state/widget_watch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

using Json = nlohmann::ordered_json;

QString testoRichiesta(const Json& value)
{
    if (value.is_null())
        return {};
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

QString campo(const Json& request, const char* key)
{
    return request.is_object() && request.contains(key) ? testoRichiesta(request[key]) : QString();
}

Json valoreOppure(const velplat::AsyncValue<Json>& value, Json vuoto)
{
    if (value.isLoading() || value.hasError() || !value.hasValue())
        return vuoto;
    return *value.valueOrNull();
}

} // namespace

RichiesteFraStudi richiesteFraStudi(const Json& incoming, const Json& outgoing)
{
    RichiesteFraStudi richieste;
    if (incoming.is_object() && incoming.contains("pending") && incoming["pending"].is_array()) {
        for (const Json& request : incoming["pending"]) {
            if (!request.is_object())
                continue;
            const QString da = request.contains("initiated_by") ? testoRichiesta(request["initiated_by"]) : QStringLiteral("host");
            if (da != QStringLiteral("guest"))
                richieste.inArrivo.append(request);
        }
    }
    if (outgoing.is_array()) {
        for (const Json& request : outgoing) {
            if (request.is_object() && campo(request, "status") == QStringLiteral("pending")
                && campo(request, "initiated_by") == QStringLiteral("guest"))
                richieste.inUscita.append(request);
        }
    }
    return richieste;
}

const velplat::Provider<RichiesteFraStudi> richiesteFraStudiProvider(
    QStringLiteral("richieste_fra_studi"),
    [](velplat::Ref& ref) {
        const AuthState sessione = ref.watch(authProvider);
        if (!sessione.isAuthenticated || sessione.isArtist())
            return RichiesteFraStudi{};
        return richiesteFraStudi(valoreOppure(ref.watch(affiliationsIncomingProvider), Json::object()),
                                 valoreOppure(ref.watch(affiliationsOutgoingProvider), Json::array()));
    },
    velplat::ProviderLifetime::AutoDispose);

const velplat::Provider<std::function<void(velplat::ProviderContainer&)>> rileggiDopoAffiliazioneProvider(
    QStringLiteral("rileggi_dopo_affiliazione"),
    [](velplat::Ref&) { return std::function<void(velplat::ProviderContainer&)>([](velplat::ProviderContainer&) {}); });

PendingAffiliationTile::PendingAffiliationTile(velplat::ProviderContainer& container,
                                               std::shared_ptr<OverviewRepository> repository, Json request,
                                               bool outgoing, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_repository(std::move(repository))
    , m_request(std::move(request))
    , m_outgoing(outgoing)
{
    setObjectName(QStringLiteral("richiesta_affiliazione_") + campo(m_request, "id"));
    const S s = S::current();
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 8, 0, 8);
    riga->setSpacing(10);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(2);
    const QString chiave = m_outgoing ? QStringLiteral("affiliation.request_to_host")
                                      : QStringLiteral("affiliation.request_from");
    auto* titolo = new VelTesto(s.t(chiave, {{"studio", nomeAltro()}}), {15, 600}, velTextPrimary, this);
    titolo->setObjectName(QStringLiteral("richiesta_titolo"));
    testi->addWidget(titolo);
    const QString sede = campo(m_request, "host_sede_label").trimmed();
    if (!m_outgoing && m_request.contains("host_multi_sede") && m_request["host_multi_sede"] == true && !sede.isEmpty()) {
        auto* riga_sede = new VelTesto(s.t(QStringLiteral("affiliation.request_sede"), {{"sede", sede}}), {13, 500},
                                       velAccent, this);
        riga_sede->setObjectName(QStringLiteral("richiesta_sede"));
        testi->addWidget(riga_sede);
    }
    const QString messaggio = campo(m_request, "message").trimmed();
    if (!messaggio.isEmpty()) {
        auto* nota = new VelTesto(messaggio, {13, 400}, velTextSecondary, this);
        nota->setObjectName(QStringLiteral("richiesta_messaggio"));
        testi->addWidget(nota);
    }
    riga->addLayout(testi, 1);
    m_rifiuta = new VelTastoPillola(VelTastoPillola::Tipo::testo, s.t(QStringLiteral("affiliation.decline")),
                                    QStringLiteral("richiesta_rifiuta"), this);
    m_accetta = new VelTastoPillola(VelTastoPillola::Tipo::pieno, s.t(QStringLiteral("affiliation.accept")),
                                    QStringLiteral("richiesta_accetta"), this);
    m_accetta->setMinimo({96, 40});
    riga->addWidget(m_rifiuta, 0, Qt::AlignVCenter);
    riga->addWidget(m_accetta, 0, Qt::AlignVCenter);
    connect(m_rifiuta, &QAbstractButton::clicked, this,
            [this] { velplat::start(rispondi(QStringLiteral("decline"))); });
    connect(m_accetta, &QAbstractButton::clicked, this, [this] { velplat::start(rispondi(QStringLiteral("accept"))); });
}

QString PendingAffiliationTile::nomeAltro() const
{
    if (!m_outgoing)
        return affiliationHostDisplayName(m_request);
    for (const char* key : {"guest_studio_name", "guest_artist_name", "guest_studio_id"}) {
        const QString nome = campo(m_request, key);
        if (!nome.isEmpty())
            return nome;
    }
    return QStringLiteral("—");
}

void PendingAffiliationTile::setBusy(bool busy)
{
    m_busy = busy;
    m_rifiuta->setEnabled(!busy);
    m_accetta->setEnabled(!busy);
    m_accetta->setBusy(busy, 18);
}

QCoro::Task<> PendingAffiliationTile::rispondi(QString azione)
{
    const QString id = campo(m_request, "id");
    if (id.isEmpty() || m_busy)
        co_return;
    QPointer<PendingAffiliationTile> self(this);
    velplat::ProviderContainer* container = &m_container;
    const PortaAvvisi avvisi = PortaAvvisi::di(this);
    QCoro::Task<Json> risposta = m_repository->answerAffiliation(id, azione);
    setBusy(true);
    std::exception_ptr errore;
    try {
        co_await std::move(risposta);
    } catch (...) {
        errore = std::current_exception();
    }
    // The banner went and took the request with it: nothing is left to tell.
    if (requestCancelled(errore))
        co_return;
    if (errore) {
        avvisi.mostra(fraseErrore(errore), {.errore = true});
    } else {
        // The request leaves the lists; what the new link brings shows.
        container->invalidate(affiliationsIncomingProvider);
        container->invalidate(affiliationsOutgoingProvider);
        const auto altri = container->read(rileggiDopoAffiliazioneProvider);
        if (altri)
            altri(*container);
    }
    if (self)
        self->setBusy(false);
}

AffiliationRequestsBanner::AffiliationRequestsBanner(velplat::ProviderContainer& container, bool titled,
                                                     QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_repository(OverviewRepository::forScreen(container))
    , m_titled(titled)
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("richieste_affiliazione"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, m_titled ? 12 : 0);
    colonna->setSpacing(4);
    if (m_titled) {
        auto* titolo = new VelTesto(S::current().t(QStringLiteral("affiliation.pending_title")), {17, 600},
                                    velTextPrimary, this);
        colonna->addWidget(titolo);
    }
    m_tiles = new QWidget(this);
    auto* lista = new QVBoxLayout(m_tiles);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->setSpacing(0);
    colonna->addWidget(m_tiles);
    setVisible(false);
    velplat::watchFromWidget(this, m_container, richiesteFraStudiProvider,
                             [this](const RichiesteFraStudi& richieste) { mostra(richieste); });
}

QList<PendingAffiliationTile*> AffiliationRequestsBanner::tiles() const
{
    QList<PendingAffiliationTile*> tiles;
    for (const QPointer<PendingAffiliationTile>& tile : m_tileList)
        if (tile)
            tiles.append(tile);
    return tiles;
}

void AffiliationRequestsBanner::mostra(const RichiesteFraStudi& richieste)
{
    if (richieste == m_mostrate && !tiles().isEmpty())
        return;
    m_mostrate = richieste;
    qDeleteAll(tiles());
    m_tileList.clear();
    for (const Json& request : richieste.inArrivo)
        m_tileList.append(new PendingAffiliationTile(m_container, m_repository, request, false, m_tiles));
    for (const Json& request : richieste.inUscita)
        m_tileList.append(new PendingAffiliationTile(m_container, m_repository, request, true, m_tiles));
    for (const QPointer<PendingAffiliationTile>& tile : m_tileList)
        m_tiles->layout()->addWidget(tile);
    setVisible(!richieste.vuote());
}

void AffiliationRequestsBanner::paintEvent(QPaintEvent*)
{
    if (!m_titled)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    const int y = height() - 12;
    painter.drawLine(0, y, width(), y);
}

} // namespace vl::overview
