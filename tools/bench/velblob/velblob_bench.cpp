// Throughput of media blobs: sealing 64 MiB as a VELBLOB1 blob the way the media client does
// (content cut into 1 MiB chunks, a few sealing on workers at once, written in order), and
// opening it as the plaintext stream the cache and the client read; beside them, one
// AES-256-GCM pass over the same bytes in the same 1 MiB pieces on the calling thread, the
// floor of any format. At the end each blob figure is printed as a ratio of that pass's time.
// Everything stays in memory so the numbers measure the codec, not the disk.

#include "platform/crypto/aes256_gcm.h"
#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/media/velblob_formato.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <memory>
#include <optional>

namespace {

constexpr qsizetype kByteBlob = 64 * 1024 * 1024;
// Stored bytes arrive from a file in pieces of this size.
constexpr qsizetype kPezzoLetto = 64 * 1024;

// QCoro::waitFor never returns when the task throws: keep the failure and rethrow it here.
template<typename T>
QCoro::Task<std::optional<T>> catturaBlob(QCoro::Task<T> task, std::exception_ptr* errore)
{
    try {
        co_return co_await task;
    } catch (...) {
        *errore = std::current_exception();
    }
    co_return std::nullopt;
}

template<typename T>
T attendiBlob(QCoro::Task<T> task)
{
    std::exception_ptr errore;
    std::optional<T> valore = QCoro::waitFor(catturaBlob(std::move(task), &errore));
    if (errore)
        std::rethrow_exception(errore);
    return std::move(*valore);
}

const QByteArray& contenuto()
{
    static const QByteArray byte = [] {
        QByteArray dati(kByteBlob, Qt::Uninitialized);
        quint32 stato = 2654435761u;
        for (qsizetype i = 0; i < dati.size(); ++i) {
            stato = stato * 1103515245u + 12345u;
            dati[i] = char(stato >> 24);
        }
        return dati;
    }();
    return byte;
}

const velplat::SecretBytes& cekBench()
{
    static const velplat::SecretBytes cek = velplat::SecretBytes::copyOf(QByteArray(32, '\x42'));
    return cek;
}

QList<QByteArray> aPezzi(const QByteArray& byte, qsizetype misura)
{
    QList<QByteArray> pezzi;
    for (qsizetype inizio = 0; inizio < byte.size(); inizio += misura)
        pezzi << byte.mid(inizio, misura);
    return pezzi;
}

// Seals the content (as read from a file, in `letti`) as the media client does; `uscita`
// receives the blob when given, else the stored bytes are only counted. Answers the stored length.
QCoro::Task<qint64> sigilla(QList<QByteArray> letti, qint64 lunghezza, QByteArray* uscita)
{
    auto writer = std::make_shared<vl::VelblobWriter>(vl::VelblobWriter::create(lunghezza, cekBench(), false));
    qint64 scritti = writer->headerBytes().size();
    if (uscita)
        *uscita = writer->headerBytes();
    std::unique_ptr<vl::MediaByteSource> pezzi = vl::fixedSizeChunks(vl::makeMemoryByteSource(std::move(letti)));
    std::deque<QCoro::Task<QByteArray>> inVolo;
    bool letto = false;
    while (!letto || !inVolo.empty()) {
        if (!letto && qsizetype(inVolo.size()) < vl::kVelblobChunksInFlight) {
            std::optional<QByteArray> pezzo = co_await pezzi->next();
            if (pezzo)
                inVolo.push_back(writer->chunk(std::move(*pezzo)));
            else
                letto = true;
            continue;
        }
        QCoro::Task<QByteArray> primo = std::move(inVolo.front());
        inVolo.pop_front();
        const QByteArray sigillato = co_await primo;
        scritti += sigillato.size();
        if (uscita)
            uscita->append(sigillato);
    }
    const QByteArray trailer = writer->finish();
    scritti += trailer.size();
    if (uscita)
        uscita->append(trailer);
    co_return scritti;
}

QCoro::Task<qint64> apri(QList<QByteArray> memorizzati)
{
    std::unique_ptr<vl::MediaByteSource> flusso =
        vl::velblobPlaintextStream(vl::makeMemoryByteSource(std::move(memorizzati)), cekBench());
    qint64 letti = 0;
    while (true) {
        const std::optional<QByteArray> pezzo = co_await flusso->next();
        if (!pezzo)
            break;
        letti += pezzo->size();
    }
    co_return letti;
}

void BM_SigillaVelblob(benchmark::State& state)
{
    // The pieces share the content's bytes: cutting them is not part of the measure.
    const QList<QByteArray> letti = aPezzi(contenuto(), kPezzoLetto);
    for (auto _ : state) {
        const qint64 scritti = attendiBlob(sigilla(letti, kByteBlob, nullptr));
        if (scritti <= kByteBlob)
            state.SkipWithError("the blob is shorter than its content");
    }
    state.SetBytesProcessed(state.iterations() * kByteBlob);
}
BENCHMARK(BM_SigillaVelblob)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApriVelblob(benchmark::State& state)
{
    QByteArray blob;
    attendiBlob(sigilla(aPezzi(contenuto(), kPezzoLetto), kByteBlob, &blob));
    const QList<QByteArray> memorizzati = aPezzi(blob, kPezzoLetto);
    for (auto _ : state) {
        const qint64 letti = attendiBlob(apri(memorizzati));
        if (letti != kByteBlob)
            state.SkipWithError("the content did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * kByteBlob);
}
BENCHMARK(BM_ApriVelblob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes through AES-256-GCM once, 1 MiB at a time, nothing else.
void BM_SigillaAesGcm(benchmark::State& state)
{
    const QByteArray& chiaro = contenuto();
    const QByteArray nonce(velplat::kAes256GcmNonceLength, '\x07');
    for (auto _ : state) {
        qint64 scritti = 0;
        for (qsizetype inizio = 0; inizio < chiaro.size(); inizio += vl::kVelblobChunkSize) {
            const velplat::AeadSealed sigillato = velplat::aes256GcmSeal(
                cekBench().view(), nonce, {}, QByteArrayView(chiaro).sliced(inizio, vl::kVelblobChunkSize));
            scritti += sigillato.ciphertext.size();
        }
        benchmark::DoNotOptimize(scritti);
    }
    state.SetBytesProcessed(state.iterations() * kByteBlob);
}
BENCHMARK(BM_SigillaAesGcm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApriAesGcm(benchmark::State& state)
{
    const QByteArray& chiaro = contenuto();
    const QByteArray nonce(velplat::kAes256GcmNonceLength, '\x07');
    QList<velplat::AeadSealed> sigillati;
    for (qsizetype inizio = 0; inizio < chiaro.size(); inizio += vl::kVelblobChunkSize)
        sigillati << velplat::aes256GcmSeal(cekBench().view(), nonce, {},
                                            QByteArrayView(chiaro).sliced(inizio, vl::kVelblobChunkSize));
    for (auto _ : state) {
        qint64 letti = 0;
        for (const velplat::AeadSealed& sigillato : std::as_const(sigillati))
            letti += velplat::aes256GcmOpen(cekBench().view(), nonce, {}, sigillato.ciphertext, sigillato.tag).size();
        if (letti != kByteBlob)
            state.SkipWithError("the content did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * kByteBlob);
}
BENCHMARK(BM_ApriAesGcm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, then each blob figure as a ratio of the plain AES-GCM pass of this run.
class RapportoConAes final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_tempi[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> coppie[] = {{"BM_SigillaVelblob", "BM_SigillaAesGcm"},
                                                              {"BM_ApriVelblob", "BM_ApriAesGcm"}};
        for (const auto& [blob, aes] : coppie) {
            if (m_tempi.count(blob) && m_tempi.count(aes) && m_tempi[blob] > 0)
                std::printf("%s / %s throughput: %.2fx\n", blob, aes, m_tempi[aes] / m_tempi[blob]);
        }
    }

private:
    std::map<std::string, double> m_tempi;
};

} // namespace

int main(int argc, char** argv)
{
    // The writer, the reader and the AES job runner are coroutines resumed from the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RapportoConAes rapporto;
    benchmark::RunSpecifiedBenchmarks(&rapporto);
    benchmark::Shutdown();
    return 0;
}
