#pragma once
// The big lists (bookings, conversations, the overview's events) appear the moment a screen
// opens: the first time a list is asked for in a run, its provider shows the copy kept in the
// device's local store and then reads it again from the back end. Each name is offered from
// the store at most once per viewer and run.
//
// The calling pattern of a list provider (`ref` is its own Ref):
//   if (auto copia = co_await listaDalTelefono(ref, "appuntamenti")) {
//       mostra(*copia);
//       rileggiDalServerPoi(ref, "appuntamenti");      // the provider is rebuilt and reads the back end
//   } else {
//       const auto lista = co_await client.get(...);
//       salvaSulTelefono(ref, "appuntamenti", lista);
//       mostra(lista);
//   }
// Until its provider has a Ref that outlives its build, a caller keeps to what Ref allows: the
// read below registers a disposal handler and never touches the Ref after its wait.

#include "vl_studio/core/local_store/liste_salvate.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vl {

class DepositoLocale;
struct AuthState;

inline constexpr std::chrono::seconds kAttesaDepositoListe{2};

// Who looks at a list: "<role>|<artist id, else e-mail, else empty>" and the studio id.
struct ChiGuardaLista {
    QString chi;
    QString studio;

    bool operator==(const ChiGuardaLista&) const = default;
};

// Nothing when the session is not signed in or has no studio.
std::optional<ChiGuardaLista> chiGuardaLista(const AuthState& state);

// The viewer of the current session.
extern const velplat::Provider<std::optional<ChiGuardaLista>> chiGuardaListaProvider;

// The names already shown in this run for the current viewer; a new viewer starts empty.
class ListeGiaMostrate : public velplat::Notifier<QSet<QString>> {
public:
    QSet<QString> build(velplat::Ref& ref) override;
    void segna(const QString& nome);
    bool contiene(const QString& nome) const { return state().contains(nome); }
};

inline const velplat::NotifierProvider<ListeGiaMostrate> listeGiaMostrateProvider(
    QStringLiteral("liste_gia_mostrate"));

// How the lists reach the device's local store: `attendi` waits for the store and gives null
// when the device has none; `ora` is the store's clock (the system's when empty). Without an
// override there is no store; the start-up installs depositoListeDalDispositivo().
struct DepositoListe {
    std::function<QCoro::Task<std::shared_ptr<DepositoLocale>>()> attendi;
    OrologioMs ora;
};

inline const velplat::Provider<DepositoListe> depositoListeProvider(QStringLiteral("deposito_liste"),
                                                                     [](velplat::Ref&) { return DepositoListe{}; });

// The calling provider was torn down while its stored copy was being read: its next run decides.
class LetturaSuperata : public std::runtime_error {
public:
    explicit LetturaSuperata(const QString& nome);
};

// The stored copy (a JSON array) to show at once, or nothing. Nothing without a viewer or when
// the name was already shown in this run. Store failures and waits over 2 s are logged and give
// nothing. Throws LetturaSuperata when the calling provider was disposed meanwhile.
QCoro::Task<std::optional<nlohmann::ordered_json>> listaDalTelefono(velplat::Ref& ref, QString nome);
// Marks the name shown and rebuilds the calling provider on the next turn of the event loop.
void rileggiDalServerPoi(velplat::Ref& ref, const QString& nome);
// Marks the name shown and saves the list for the current viewer without waiting. Nothing
// without a viewer.
void salvaSulTelefono(velplat::Ref& ref, const QString& nome, nlohmann::ordered_json lista);

// How a provider's value sits in its stored copy (always a JSON array).
enum class FormaCopia {
    lista,     // the value is the array itself
    unOggetto, // the value is one object, kept as the array's only member
};

// The whole calling pattern above for a provider whose value is `forma` of the list `nome`: the
// stored copy when there is a usable one (the provider then reads the back end again), else
// `leggi`'s answer, saved for the next run unless the provider was torn down meanwhile.
// Failures of `leggi` pass unchanged; LetturaSuperata as listaDalTelefono.
//
//   co_return co_await leggiPrimaDalTelefono(ref, "panoramica_eventi", FormaCopia::lista,
//                                            [repo] { return repo->getRecentEvents(); });
QCoro::Task<nlohmann::ordered_json> leggiPrimaDalTelefono(velplat::Ref& ref, QString nome, FormaCopia forma,
                                                          std::function<QCoro::Task<nlohmann::ordered_json>()> leggi);

} // namespace vl
