#pragma once
// The encrypted local store: one SQLite file ("deposito/schede.db" under the support folder)
// holding only sealed rows under opaque row ids. Opened once per run; every database call runs
// on the engine's own worker thread and is awaited.

#include "vl_studio/core/local_store/chiavi_deposito.h"
#include "vl_studio/core/local_store/motore_deposito.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velplat {
class SecureStore;
}

namespace vl {

class IoMediaFileSystem;

// One listed client record row.
struct RigaDeposito {
    QString riga;
};

class DepositoLocale {
public:
    // `scrigno` holds the master key and must outlive the store. Without an opener the SQLite
    // one is used.
    DepositoLocale(std::shared_ptr<IoMediaFileSystem> fileSystem, velplat::SecureStore& scrigno,
                   std::shared_ptr<AperturaDeposito> apertura = nullptr,
                   QList<MigrazioneDeposito> migrazioni = migrazioniDeposito());
    ~DepositoLocale();
    DepositoLocale(const DepositoLocale&) = delete;
    DepositoLocale& operator=(const DepositoLocale&) = delete;

    // Loads the keys, opens and migrates the file, checks the seal row. Nothing when open.
    // Callers open one store at a time (no guard against two overlapping calls).
    QCoro::Task<> apri();
    // Forgets the keys and closes the connection; nothing when closed.
    QCoro::Task<> chiudi();
    bool aperto() const { return m_motore != nullptr; }

    // The database file's path; makes the "deposito" folder the first time.
    QCoro::Task<QString> percorsoFile();

    // HMAC-SHA256 of the text under the name key, 64 lower-case hex digits.
    QCoro::Task<QString> idOpaco(QString testo);
    QCoro::Task<QString> studioOpaco(QString studioId);
    QCoro::Task<QString> rigaPer(QString studioId, QString clientRef);

    // The client's record, or nothing.
    QCoro::Task<std::optional<nlohmann::ordered_json>> leggi(QString clientRef, QString studioId);
    QCoro::Task<QList<RigaDeposito>> elenca(QString studioId);
    // Seals `scheda` (an object) and stores it as the client's record, replacing the old one.
    QCoro::Task<> scrivi(QString clientRef, QString studioId, nlohmann::ordered_json scheda);
    QCoro::Task<> dimentica(QString clientRef, QString studioId);

    // Runs `lavoro` while this object holds no connection to the file, then opens again (a
    // failing re-open is logged; the work's outcome is what the caller gets).
    template<typename T>
    QCoro::Task<T> aFileFermo(std::function<QCoro::Task<T>()> lavoro);

    const EsitoMigrazioni& esitoMigrazioni() const { return m_esito; }
    const IoMediaFileSystem& fileSystem() const { return *m_fileSystem; }

    // For the row kinds built on the store: the open engine and the loaded keys, or
    // DepositoChiuso ("il deposito non è aperto: chiamare apri() prima").
    MotoreDeposito& motore() const;
    const ChiaviDeposito& chiaviCaricate() const;

private:
    QCoro::Task<> verificaSigillo();
    QCoro::Task<bool> sospendi();
    QCoro::Task<> riprendi();

    std::shared_ptr<IoMediaFileSystem> m_fileSystem;
    std::shared_ptr<AperturaDeposito> m_apertura;
    QList<MigrazioneDeposito> m_migrazioni;
    PortachiaviDeposito m_portachiavi;
    std::unique_ptr<MotoreDeposito> m_motore;
    std::optional<ChiaviDeposito> m_chiavi;
    std::optional<QString> m_percorso;
    EsitoMigrazioni m_esito;
};

template<typename T>
QCoro::Task<T> DepositoLocale::aFileFermo(std::function<QCoro::Task<T>()> lavoro)
{
    const bool eraAperto = co_await sospendi();
    std::exception_ptr errore;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> risultato;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await lavoro();
            risultato.emplace(true);
        } else {
            risultato.emplace(co_await lavoro());
        }
    } catch (...) {
        errore = std::current_exception();
    }
    if (eraAperto)
        co_await riprendi();
    if (errore)
        std::rethrow_exception(errore);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*risultato);
}

} // namespace vl
