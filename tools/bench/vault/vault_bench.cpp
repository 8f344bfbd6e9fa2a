// Throughput of the backup container: writing a 64 MiB entry as a VLSBAK1 snapshot (1 MiB
// chunks, each sealed), and opening it and streaming the entry back with every chunk checked.
// Both run in memory so the numbers measure the container, not the disk.

#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_firmatario.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr qsizetype kByteVoce = 64 * 1024 * 1024;
constexpr char kCodiceBench[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF";
constexpr char kPercorsoVoce[] = "media/grande.bin";

// QCoro::waitFor never returns when the task throws: keep the failure and rethrow it here.
template<typename T>
QCoro::Task<std::optional<T>> catturaBench(QCoro::Task<T> task, std::exception_ptr* errore)
{
    try {
        co_return co_await task;
    } catch (...) {
        *errore = std::current_exception();
    }
    co_return std::nullopt;
}

template<typename T>
T attendiBench(QCoro::Task<T> task)
{
    std::exception_ptr errore;
    std::optional<T> valore = QCoro::waitFor(catturaBench(std::move(task), &errore));
    if (errore)
        std::rethrow_exception(errore);
    return std::move(*valore);
}

QByteArray datiVoce()
{
    QByteArray byte(kByteVoce, Qt::Uninitialized);
    quint32 stato = 2654435761u;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        stato = stato * 1103515245u + 12345u;
        byte[i] = char(stato >> 24);
    }
    return byte;
}

QByteArray saltBench()
{
    return QByteArray(16, '\x05');
}

const velplat::SecretBytes& chiaveBench()
{
    static const velplat::SecretBytes chiave =
        vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(kCodiceBench), saltBench());
    return chiave;
}

// Keeps the sealed chunks (the read benchmark needs a whole snapshot) or only counts them, so
// the write benchmark measures the container rather than a 64 MiB buffer's page faults.
class UscitaBench final : public vl::VlsbakUscita {
public:
    explicit UscitaBench(bool tieni)
        : m_tieni(tieni)
    {
    }
    void aggiungi(QByteArrayView byte) override
    {
        m_contati += byte.size();
        if (m_tieni)
            m_byte.append(byte);
    }
    QByteArray& byte() { return m_byte; }
    qint64 contati() const { return m_contati; }

private:
    bool m_tieni;
    QByteArray m_byte;
    qint64 m_contati = 0;
};

// Seals the entry under series `serie` into `uscita`; answers the head.
QByteArray scriviSnapshot(const QByteArray& voce, qint64 serie, UscitaBench& uscita)
{
    vl::VlsbakDatiScrittura dati;
    dati.chiaveBackup = chiaveBench();
    dati.riservaSerie = [serie]() -> QCoro::Task<qint64> { co_return serie; };
    dati.deviceId = QByteArray(16, '\x11');
    dati.studioId = QByteArray(16, '\x22');
    dati.salt = saltBench();
    dati.firmatario = std::make_shared<const vl::VlsbakFirmatarioEd25519>(
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(QByteArray(32, '\x42'))));
    dati.creatoMs = 1700000000000;
    dati.voci = {std::make_shared<vl::VlsbakVoceInMemoria>(QString::fromLatin1(kPercorsoVoce), voce)};
    vl::VlsbakScrittore scrittore(std::move(dati));
    return attendiBench(scrittore.scrivi(uscita)).byte;
}

QCoro::Task<qint64> leggiTutto(std::shared_ptr<vl::VlsbakFonte> fonte)
{
    velplat::SecretBytes chiave = chiaveBench();
    const vl::VlsbakApertura aperta = co_await vl::vlsbakApri(std::move(chiave), std::move(fonte));
    std::unique_ptr<vl::MediaByteSource> flusso = aperta.flussoVoce(QString::fromLatin1(kPercorsoVoce));
    qint64 letti = 0;
    while (true) {
        const std::optional<QByteArray> pezzo = co_await flusso->next();
        if (!pezzo)
            break;
        letti += pezzo->size();
    }
    co_return letti;
}

void BM_ScriviVlsbak(benchmark::State& state)
{
    const QByteArray voce = datiVoce();
    qint64 serie = 1;
    for (auto _ : state) {
        UscitaBench uscita(false);
        const QByteArray testa = scriviSnapshot(voce, serie++, uscita);
        if (uscita.contati() < kByteVoce || testa.isEmpty())
            state.SkipWithError("the snapshot is shorter than its entry");
    }
    state.SetBytesProcessed(state.iterations() * kByteVoce);
}
BENCHMARK(BM_ScriviVlsbak)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeggiVlsbak(benchmark::State& state)
{
    UscitaBench uscita(true);
    const QByteArray snapshot = scriviSnapshot(datiVoce(), 1, uscita) + uscita.byte();
    for (auto _ : state) {
        auto fonte = std::make_shared<vl::VlsbakFonteInMemoria>(snapshot);
        const qint64 letti = attendiBench(leggiTutto(std::move(fonte)));
        if (letti != kByteVoce)
            state.SkipWithError("the entry did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * kByteVoce);
}
BENCHMARK(BM_LeggiVlsbak)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The writer and reader are coroutines that may resume from the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
