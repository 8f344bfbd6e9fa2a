#include "vl_studio/core/lists/liste_subito.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/local_store/deposito_locale.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QTimer>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString nomeRuolo(AuthRole role)
{
    switch (role) {
    case AuthRole::admin: return QStringLiteral("admin");
    case AuthRole::artist: return QStringLiteral("artist");
    case AuthRole::none: break;
    }
    return QStringLiteral("none");
}

QCoro::Task<std::optional<Json>> leggiCopia(DepositoListe deposito, ChiGuardaLista chi, QString nome)
{
    try {
        if (!deposito.attendi)
            co_return std::nullopt;
        const std::shared_ptr<DepositoLocale> store = co_await velplat::withTimeout(deposito.attendi(), kAttesaDepositoListe);
        if (!store)
            co_return std::nullopt;
        ListeSalvate liste(*store, deposito.ora);
        co_return co_await velplat::withTimeout(liste.leggi(chi.chi, nome, chi.studio), kAttesaDepositoListe);
    } catch (...) {
        qWarning().noquote() << "[liste] " + nome + " dal telefono non letta: "
                + velplat::exceptionText(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> salvaCopia(DepositoListe deposito, ChiGuardaLista chi, QString nome, Json lista)
{
    try {
        if (!deposito.attendi)
            co_return;
        const std::shared_ptr<DepositoLocale> store = co_await velplat::withTimeout(deposito.attendi(), kAttesaDepositoListe);
        if (!store)
            co_return;
        ListeSalvate liste(*store, deposito.ora);
        co_await liste.salva(chi.chi, nome, std::move(lista), chi.studio);
    } catch (...) {
        qWarning().noquote() << "[liste] " + nome + " non salvata sul telefono: "
                + velplat::exceptionText(std::current_exception());
    }
}

} // namespace

std::optional<ChiGuardaLista> chiGuardaLista(const AuthState& state)
{
    if (!state.isAuthenticated || !state.studioId || state.studioId->isEmpty())
        return std::nullopt;
    const QString persona = state.artistId && !state.artistId->isEmpty() ? *state.artistId : state.email.value_or(QString());
    return ChiGuardaLista{nomeRuolo(state.role) + QLatin1Char('|') + persona, *state.studioId};
}

const velplat::Provider<std::optional<ChiGuardaLista>> chiGuardaListaProvider(
    QStringLiteral("chi_guarda_lista"), [](velplat::Ref& ref) { return chiGuardaLista(ref.watch(authProvider)); });

QSet<QString> ListeGiaMostrate::build(velplat::Ref& ref)
{
    ref.watch(chiGuardaListaProvider);
    return {};
}

void ListeGiaMostrate::segna(const QString& nome)
{
    if (state().contains(nome))
        return;
    QSet<QString> next = state();
    next.insert(nome);
    setState(std::move(next));
}

LetturaSuperata::LetturaSuperata(const QString& nome)
    : std::runtime_error("lettura superata: " + nome.toStdString())
{
}

QCoro::Task<std::optional<Json>> listaDalTelefono(velplat::Ref& ref, QString nome)
{
    const std::optional<ChiGuardaLista> chi = ref.read(chiGuardaListaProvider);
    if (!chi || ref.readNotifier(listeGiaMostrateProvider).contiene(nome))
        co_return std::nullopt;
    auto superata = std::make_shared<bool>(false);
    ref.onDispose([superata] { *superata = true; });
    const DepositoListe deposito = ref.read(depositoListeProvider);
    // From here on the Ref may be gone: only the flag is looked at.
    std::optional<Json> copia = co_await leggiCopia(deposito, *chi, nome);
    if (*superata)
        throw LetturaSuperata(nome);
    co_return copia;
}

void rileggiDalServerPoi(velplat::Ref& ref, const QString& nome)
{
    ref.readNotifier(listeGiaMostrateProvider).segna(nome);
    auto finita = std::make_shared<bool>(false);
    ref.onDispose([finita] { *finita = true; });
    velplat::Ref* chiamante = &ref;
    // After the current task: the provider may be in the middle of its own build.
    QTimer::singleShot(0, [chiamante, finita, nome] {
        if (*finita)
            return; // already torn down: its next run reads the back end anyway
        try {
            chiamante->invalidateSelf();
        } catch (...) {
            qWarning().noquote() << "[liste] " + nome + " non riletta: " + velplat::exceptionText(std::current_exception());
        }
    });
}

void salvaSulTelefono(velplat::Ref& ref, const QString& nome, nlohmann::ordered_json lista)
{
    const std::optional<ChiGuardaLista> chi = ref.read(chiGuardaListaProvider);
    if (!chi)
        return;
    ref.readNotifier(listeGiaMostrateProvider).segna(nome);
    velplat::start(salvaCopia(ref.read(depositoListeProvider), *chi, nome, std::move(lista)));
}

QCoro::Task<Json> leggiPrimaDalTelefono(velplat::Ref& ref, QString nome, FormaCopia forma,
                                        std::function<QCoro::Task<Json>()> leggi)
{
    const std::optional<Json> copia = co_await listaDalTelefono(ref, nome);
    const bool usabile = copia && copia->is_array()
        && (forma == FormaCopia::lista || (!copia->empty() && copia->front().is_object()));
    if (usabile) {
        rileggiDalServerPoi(ref, nome);
        co_return forma == FormaCopia::lista ? Json(*copia) : Json(copia->front());
    }
    auto corrente = std::make_shared<bool>(true);
    ref.onDispose([corrente] { *corrente = false; });
    velplat::Ref* chiamante = &ref;
    // From here on the Ref may be gone: only the flag is looked at before it is used.
    Json letta = co_await leggi();
    if (*corrente)
        salvaSulTelefono(*chiamante, nome, forma == FormaCopia::lista ? letta : Json::array({letta}));
    co_return letta;
}

} // namespace vl
