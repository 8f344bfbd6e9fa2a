#pragma once
// The last copy of a few server lists (conversations, appointments, overview events), kept
// sealed per viewer, studio and list name so a screen can show something at once after a
// start. A copy older than 7 days is never returned.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class DepositoLocale;

// Milliseconds since the epoch.
using OrologioMs = std::function<qint64()>;

inline constexpr qint64 kVitaListaSalvataMs = 7LL * 24 * 60 * 60 * 1000;

class ListeSalvate {
public:
    // `deposito` must outlive this object; the clock defaults to the system's.
    explicit ListeSalvate(DepositoLocale& deposito, OrologioMs ora = {});

    // `lista` is a JSON array (any values); replaces the earlier copy.
    QCoro::Task<> salva(QString spettatore, QString nomeLista, nlohmann::ordered_json lista, QString studioId);
    // The copy (a JSON array) when one younger than 7 days is kept.
    QCoro::Task<std::optional<nlohmann::ordered_json>> leggi(QString spettatore, QString nomeLista, QString studioId);
    // Every copy of every viewer and studio.
    QCoro::Task<> svuotaTutto();

private:
    QCoro::Task<QString> riga(const QString& spettatore, const QString& nomeLista, const QString& studioId);

    DepositoLocale& m_deposito;
    OrologioMs m_ora;
};

QCoro::Task<std::optional<nlohmann::ordered_json>> leggiListaSalvata(DepositoLocale& deposito, QString spettatore,
                                                                     QString nomeLista, QString studioId);
// At sign-out: empties the saved lists; never fails (a failure is logged). Nothing without a store.
QCoro::Task<> dimenticaListeSalvate(DepositoLocale* deposito);

} // namespace vl
