#pragma once
// The join ticket "vlsjoin/1": a short-lived invitation the back end mints, left by the
// principal device in each cloud place so that a new device signed into the same account can
// join without scanning a code. Plain JSON: it holds no key.
//
//   vl::DepositoBiglietto deposito(luoghi, trasporto, deviceId, studio);
//   co_await deposito.aggiorna();    // mints and writes only when a place lacks a fresh ticket
//   co_await deposito.spegni();      // withdraws the invitation and deletes the files
//
// BigliettoCloud::daByte is the entry point for outside bytes: bounded, never throws.

#include "vl_studio/core/vault/deposito_mazzo.h"
#include "vl_studio/core/devices/http_trasporto_roster.h"

#include <optional>

namespace vl {

inline const QString kFormatoBiglietto = QStringLiteral("vlsjoin/1");
inline const QString kFileBiglietto = QStringLiteral("ingresso-dispositivi.vlsjoin");
inline constexpr qsizetype kMassimoByteBiglietto = 64 * 1024;
// A ticket is fresh with more than this validity left and written less than this long ago.
inline constexpr qint64 kFreschezzaBigliettoMs = 43'200'000;

struct BigliettoCloud {
    QString invitoId;
    QString studioId;
    qint64 scadeMs = 0;
    QString impronta;
    qint64 scrittoMs = 0;

    QByteArray inByte() const;
    static std::optional<BigliettoCloud> daByte(QByteArrayView byte);
    bool frescoPer(const QString& studioId, qint64 oraMs) const;
};

// Exactly 32 characters of 0-9 and a-f.
bool invitoIdValido(const QString& invitoId);

enum class EsitoDepositoBiglietto { nessunCloud, giaFresco, scritto, nonConiato };

QString nomeDi(EsitoDepositoBiglietto esito);

class DepositoBiglietto {
public:
    DepositoBiglietto(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoBigliettoCloud> trasporto,
                      FonteDeviceId deviceId, QString studioId, OrologioMs orologio = {});

    // RosterRifiutoException "rete_non_disponibile" when minting gets no usable answer.
    QCoro::Task<EsitoDepositoBiglietto> aggiorna();
    // Withdraws the invitation (answer ignored), then deletes the ticket in every place. A
    // network failure of the withdrawal propagates and nothing is deleted.
    QCoro::Task<> spegni();

private:
    LuoghiCloud m_luoghi;
    std::shared_ptr<HttpTrasportoBigliettoCloud> m_trasporto;
    FonteDeviceId m_deviceId;
    QString m_studioId;
    OrologioMs m_orologio;
};

} // namespace vl
