#pragma once
// Fixtures of the destination tests: a snapshot file built by the real writer (optionally
// padded, since a listing reads only the header), a stream opener that counts its openings,
// a fixed token minter, and the state a destination failure carried.

#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/conio_gettone_drive.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <memory>
#include <optional>

namespace veltest {

inline constexpr qint64 kCreatoMs = 1700000000000;
inline const QString kDispositivo = QStringLiteral("11111111111111111111111111111111");

// A real snapshot of `serie` (device 0x11.., created kCreatoMs), followed by `riempimento`
// bytes of pattern.
inline QByteArray snapshotDiProva(qint64 serie = 1, qsizetype riempimento = 0)
{
    class UscitaInMemoria final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { byte_.append(byte); }
        QByteArray byte_;
    } uscita;
    RiservaContata riserva;
    *riserva.prossima = serie;
    std::vector<std::shared_ptr<vl::VlsbakVoce>> voci{
        std::make_shared<vl::VlsbakVoceInMemoria>(QStringLiteral("indice.json"), QByteArray("{}"))};
    vl::VlsbakScrittore scrittore(datiFissi(std::move(voci), riserva.seam()));
    const vl::VlsbakTesta testa = waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.byte_ + pattern(riempimento, 3);
}

// Opens `byte` as a stream of `pezzo`-byte lists, counting the openings.
inline vl::ApriSnapshot apriDa(QByteArray byte, std::shared_ptr<int> aperture = std::make_shared<int>(0),
                               qsizetype pezzo = 65536)
{
    return [byte, aperture, pezzo]() {
        ++*aperture;
        QList<QByteArray> pezzi;
        for (qsizetype i = 0; i < byte.size(); i += pezzo)
            pezzi.append(byte.mid(i, pezzo));
        return vl::makeMemoryByteSource(pezzi);
    };
}

// Always the same token; counts how often a refused token was forgotten.
class ConioFisso final : public vl::ConioGettoneDrive {
public:
    explicit ConioFisso(QString token = QStringLiteral("gettone-1"), std::optional<QString> cartellaId = std::nullopt)
        : m_token(std::move(token))
        , m_cartellaId(std::move(cartellaId))
    {
    }
    QCoro::Task<vl::GettoneDrive> conia() override
    {
        ++conii;
        vl::GettoneDrive made;
        made.accessToken = m_token;
        made.scadenzaMs = 4102444800000;
        made.cartellaId = m_cartellaId;
        co_return made;
    }
    void dimentica() override { ++dimenticati; }

    int conii = 0;
    int dimenticati = 0;

private:
    QString m_token;
    std::optional<QString> m_cartellaId;
};

// The state and message of the BackupTargetException `task` ended with; nothing on success.
struct EsitoDestinazione {
    std::optional<vl::BackupTargetStato> stato;
    QString messaggio;
};

template<typename T>
EsitoDestinazione esitoDestinazione(QCoro::Task<T> task)
{
    try {
        waitOrThrow(std::move(task));
        return {};
    } catch (const vl::BackupTargetException& e) {
        return {e.stato(), e.messaggio()};
    }
}

inline vl::BackupTargetStato stato(vl::BackupTargetMotivo motivo, std::optional<QString> dettaglio = std::nullopt)
{
    return {motivo, std::move(dettaglio)};
}

} // namespace veltest
