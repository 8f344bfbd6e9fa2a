#include "vl_studio/core/identity/identity_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/identity/identity_letture.h"

namespace vl {

namespace {

// The reads take the client by reference: the shared pointer keeps it alive until they end.
QCoro::Task<MyIdentity> identitaDi(std::shared_ptr<ApiClient> client)
{
    co_return co_await leggiMiaIdentita(*client);
}

QCoro::Task<QList<RosterView>> rosterDi(std::shared_ptr<ApiClient> client)
{
    co_return co_await leggiRosterStudio(*client);
}

// The port keeps the client it speaks through.
class RegressioneDelClient final : public RegressioneStudioPorta {
public:
    explicit RegressioneDelClient(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client))
        , m_api(*m_client)
    {
    }
    QCoro::Task<AnteprimaRegressione> anteprima() override { return m_api.anteprima(); }
    QCoro::Task<EsitoRegressione> regredisci() override { return m_api.regredisci(); }
    QCoro::Task<EsitoRegressione> riapri() override { return m_api.riapri(); }

private:
    std::shared_ptr<ApiClient> m_client;
    RegressioneStudioApi m_api;
};

QCoro::Task<AnteprimaRegressione> anteprimaDi(std::shared_ptr<RegressioneStudioPorta> porta)
{
    co_return co_await porta->anteprima();
}

std::optional<QString> pieno(const std::optional<QString>& testo)
{
    return testo && !testo->isEmpty() ? testo : std::nullopt;
}

} // namespace

const velplat::FutureProvider<MyIdentity> myIdentityProvider(
    QStringLiteral("my_identity"), [](velplat::Ref& ref) { return identitaDi(ref.read(apiClientProvider)); });

const velplat::FutureProvider<QList<RosterView>> studioRosterProvider(
    QStringLiteral("studio_roster"), [](velplat::Ref& ref) { return rosterDi(ref.read(apiClientProvider)); });

const velplat::Provider<std::optional<QString>> studioMioProvider(
    QStringLiteral("studio_mio"), [](velplat::Ref& ref) -> std::optional<QString> {
        const velplat::AsyncValue<MyIdentity> identita = ref.watch(myIdentityProvider);
        if (!identita.hasError() && identita.valueOrNull()) {
            if (const std::optional<QString> proprio = pieno(identita.valueOrNull()->ownStudioId))
                return proprio;
        }
        return pieno(ref.read(apiClientProvider)->studioId());
    });

const velplat::Provider<ColoriArtista> coloriArtistaProvider(
    QStringLiteral("colori_artista"), [](velplat::Ref& ref) {
        const velplat::AsyncValue<QList<RosterView>> roster = ref.watch(studioRosterProvider);
        const velplat::AsyncValue<MyIdentity> identita = ref.watch(myIdentityProvider);
        ColoriArtista colori =
            ColoriArtista::dalRoster(roster.hasError() ? QList<RosterView>() : roster.valueOrNull().value_or(QList<RosterView>()));
        if (!identita.hasError() && identita.valueOrNull() && pieno(identita.valueOrNull()->personId)) {
            const MyIdentity& io = *identita.valueOrNull();
            colori = colori.piu(ColoriArtista::daiMieiRuoli(io.personId, io.roles, ref.read(apiClientProvider)->studioId()));
        }
        return colori;
    });

const velplat::Provider<std::shared_ptr<RegressioneStudioPorta>> regressioneStudioApiProvider(
    QStringLiteral("regressione_studio_api"), [](velplat::Ref& ref) -> std::shared_ptr<RegressioneStudioPorta> {
        return std::make_shared<RegressioneDelClient>(ref.read(apiClientProvider));
    });

const velplat::FutureProvider<AnteprimaRegressione> anteprimaRegressioneProvider(
    QStringLiteral("anteprima_regressione"),
    [](velplat::Ref& ref) { return anteprimaDi(ref.read(regressioneStudioApiProvider)); });

} // namespace vl
