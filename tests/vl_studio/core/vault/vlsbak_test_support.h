#pragma once
// Fixtures of the vault tests: a file output and a file source that record how they are used,
// a fixed vault (code, salt, identities, signer), and a helper that seals a container around
// an index chosen by the test, for the checks only a key holder could reach.

#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include "tests/support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace veltest {

inline QByteArray pattern(qsizetype size, int seed = 7)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

// The code and failure a task ended with; code "" when it succeeded.
struct EsitoVlsbak {
    QString codice;
    std::optional<QString> messaggio;
};

template<typename T>
EsitoVlsbak esitoDi(QCoro::Task<T> task)
{
    try {
        waitOrThrow(std::move(task));
        return {};
    } catch (const vl::VlsbakException& e) {
        return {e.codice(), e.messaggio()};
    }
}

// Appends to a file, as the run's temporary snapshot file does.
class UscitaSuFile final : public vl::VlsbakUscita {
public:
    explicit UscitaSuFile(const QString& percorso)
        : m_file(percorso)
    {
        EXPECT_TRUE(m_file.open(QIODevice::WriteOnly));
    }
    void aggiungi(QByteArrayView byte) override
    {
        m_file.write(byte.data(), byte.size());
        m_scritti += byte.size();
    }
    void chiudi() { m_file.close(); }
    qint64 scritti() const { return m_scritti; }

private:
    QFile m_file;
    qint64 m_scritti = 0;
};

// Reads ranges of a file, remembering the largest range asked for.
class FonteSuFile final : public vl::VlsbakFonte {
public:
    explicit FonteSuFile(const QString& percorso)
        : m_file(percorso)
    {
        EXPECT_TRUE(m_file.open(QIODevice::ReadOnly));
    }
    qint64 lunghezza() const override { return m_file.size(); }
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) override
    {
        m_massimo = std::max(m_massimo, fine - inizio);
        m_file.seek(inizio);
        co_return m_file.read(fine - inizio);
    }
    qint64 letturaMassima() const { return m_massimo; }

private:
    QFile m_file;
    qint64 m_massimo = 0;
};

inline constexpr char kCodice[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF";
inline constexpr char kAltroCodice[] = "ZYXWVTSRQPNMKJHGFEDCBA9876543210ZYXWVTSRQPNMKJHG";

inline QByteArray saltFisso()
{
    QByteArray salt(16, '\0');
    for (int i = 0; i < 16; ++i)
        salt[i] = char(i);
    return salt;
}

inline std::shared_ptr<const vl::VlsbakFirmatarioEd25519> firmatarioFisso()
{
    return std::make_shared<const vl::VlsbakFirmatarioEd25519>(
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(QByteArray(32, '\x42'))));
}

inline velplat::SecretBytes chiaveDi(const char* codice)
{
    return vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(codice), saltFisso());
}

// A reservation that hands out the numbers from `prossima` up, counting its calls.
struct RiservaContata {
    std::shared_ptr<qint64> prossima = std::make_shared<qint64>(1);
    std::shared_ptr<int> chiamate = std::make_shared<int>(0);
    std::function<void()> primaDiRispondere;

    vl::VlsbakRiservaSerie seam() const
    {
        auto prossima_ = prossima;
        auto chiamate_ = chiamate;
        auto prima = primaDiRispondere;
        return [prossima_, chiamate_, prima]() -> QCoro::Task<qint64> {
            ++*chiamate_;
            if (prima)
                prima();
            co_return (*prossima_)++;
        };
    }
};

inline vl::VlsbakDatiScrittura datiFissi(std::vector<std::shared_ptr<vl::VlsbakVoce>> voci,
                                         vl::VlsbakRiservaSerie riserva, const char* codice = kCodice)
{
    vl::VlsbakDatiScrittura dati;
    dati.chiaveBackup = chiaveDi(codice);
    dati.riservaSerie = std::move(riserva);
    dati.serieBase = 0;
    dati.deviceId = QByteArray(16, '\x11');
    dati.studioId = QByteArray(16, '\x22');
    dati.salt = saltFisso();
    dati.firmatario = firmatarioFisso();
    dati.creatoMs = 1700000000000;
    dati.voci = std::move(voci);
    dati.eliminate = {QStringLiteral("media/vecchia.jpg")};
    return dati;
}

// Writes a snapshot to `percorso` (head then chunks); returns the head.
inline vl::VlsbakTesta scriviSuFile(vl::VlsbakDatiScrittura dati, const QString& percorso)
{
    const QString pezzi = percorso + QStringLiteral(".pezzi");
    UscitaSuFile uscita(pezzi);
    vl::VlsbakScrittore scrittore(std::move(dati));
    vl::VlsbakTesta testa = waitOrThrow(scrittore.scrivi(uscita));
    uscita.chiudi();
    QFile in(pezzi);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(percorso);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(testa.byte);
    while (!in.atEnd())
        out.write(in.read(1 << 20));
    return testa;
}

// The whole snapshot of `voci` in memory, under series 1.
inline QByteArray snapshotInMemoria(std::vector<std::shared_ptr<vl::VlsbakVoce>> voci, const char* codice = kCodice)
{
    class UscitaInMemoria final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { byte_.append(byte); }
        QByteArray byte_;
    } uscita;
    vl::VlsbakScrittore scrittore(datiFissi(std::move(voci), RiservaContata().seam(), codice));
    const vl::VlsbakTesta testa = waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.byte_;
}

inline std::shared_ptr<vl::VlsbakFonte> fonte(QByteArray byte)
{
    return std::make_shared<vl::VlsbakFonteInMemoria>(std::move(byte));
}

// A container around an index text and sealed chunks chosen by the test, sealed and signed
// correctly, with the header as `ritocca` leaves it (after the index was sealed).
struct Forgia {
    QByteArray indice;
    QList<QByteArray> pezziSigillati;
    qint64 serie = 1;
    std::function<void(vl::VlsbakIntestazione&)> ritocca;
};

inline Forgia forgiaDi(QByteArray indice, QList<QByteArray> pezzi,
                       std::function<void(vl::VlsbakIntestazione&)> ritocca = {})
{
    Forgia f;
    f.indice = std::move(indice);
    f.pezziSigillati = std::move(pezzi);
    f.ritocca = std::move(ritocca);
    return f;
}

inline QByteArray forgia(const Forgia& f)
{
    const velplat::SecretBytes chiave = vl::vlsbakChiaveSnapshotSulPosto(chiaveDi(kCodice), saltFisso(), f.serie);
    QList<QByteArray> foglie;
    for (const QByteArray& pezzo : f.pezziSigillati)
        foglie.append(vl::vlsbakFoglia(velplat::sha256(pezzo)));
    vl::VlsbakIntestazione h;
    h.serie = f.serie;
    h.deviceId = QByteArray(16, '\x11');
    h.studioId = QByteArray(16, '\x22');
    h.salt = saltFisso();
    h.numeroPezzi = f.pezziSigillati.size();
    h.dimensionePezzo = vl::kVlsbakDimensionePezzo;
    h.merkleRoot = foglie.isEmpty() ? QByteArray(32, '\0') : vl::vlsbakRadiceMerkle(foglie);
    h.chiaveVerifica = waitOrThrow(firmatarioFisso()->chiavePubblica());
    const QByteArray indice =
        vl::vlsbakCifraSulPosto(h.merkleRoot, f.indice, chiave, vl::vlsbakNonceIndiceSulPosto(chiave));
    h.lunghezzaIndice = indice.size();
    if (f.ritocca)
        f.ritocca(h);
    const QByteArray parte = h.parteFirmata();
    QByteArray file = parte + waitOrThrow(firmatarioFisso()->firma(parte)) + indice;
    for (const QByteArray& pezzo : f.pezziSigillati)
        file += pezzo;
    return file;
}

// Chunk i of a forged container holding `chiaro`, sealed as a writer would.
inline QByteArray pezzoForgiato(const QByteArray& chiaro, qint64 i, qint64 numeroPezzi, qint64 serie = 1)
{
    const velplat::SecretBytes chiave = vl::vlsbakChiaveSnapshotSulPosto(chiaveDi(kCodice), saltFisso(), serie);
    return vl::vlsbakCifraSulPosto(vl::vlsbakAadPezzo(numeroPezzi, i, serie), chiaro, chiave,
                                   vl::vlsbakNoncePezzoSulPosto(chiave, i));
}

} // namespace veltest
