// Throughput of the backup container: writing a 64 MiB entry as a VLSBAK1 snapshot (1 MiB
// chunks, each sealed), and opening it and streaming the entry back with every chunk checked;
// both in memory, so they measure the container, not the disk.
//
// Then a gigabyte of media files (FixtureMediaBench) three ways on this machine's disk: the
// snapshot writer streaming the files into the run's temporary container file, a plain copy of
// the same files (the floor any writer stands on) in the kernel and through one user-space
// stream, and `age` encrypting their concatenation to a key made for the run. Every figure is
// media bytes per second of wall time ("MB/s" counts 10^6 bytes). At the end the snapshot's
// throughput is printed as a ratio of each plain copy's and of age's in the same run.
//
// The writer seals on the global worker pool, which has as many threads as the process may use
// cores: `taskset -c 2,3 bench_vault` measures it on two.

#include "fixture_media_bench.h"

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/vault/servizio_backup.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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

// Both the binary rate and a decimal "MB/s" counter, over wall time.
void segnaByte(benchmark::State& state, qint64 perIterazione)
{
    state.SetBytesProcessed(state.iterations() * perIterazione);
    state.counters["MB/s"] =
        benchmark::Counter(double(state.iterations()) * double(perIterazione) / 1e6, benchmark::Counter::kIsRate);
}

// Seals `voci` under series `serie` into `uscita`; answers the head.
QByteArray scriviSnapshot(std::vector<std::shared_ptr<vl::VlsbakVoce>> voci, qint64 serie, vl::VlsbakUscita& uscita)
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
    dati.voci = std::move(voci);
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

std::vector<std::shared_ptr<vl::VlsbakVoce>> voceGrande(const QByteArray& voce)
{
    return {std::make_shared<vl::VlsbakVoceInMemoria>(QString::fromLatin1(kPercorsoVoce), voce)};
}

void BM_ScriviVlsbak(benchmark::State& state)
{
    const QByteArray voce = datiVoce();
    qint64 serie = 1;
    for (auto _ : state) {
        UscitaBench uscita(false);
        const QByteArray testa = scriviSnapshot(voceGrande(voce), serie++, uscita);
        if (uscita.contati() < kByteVoce || testa.isEmpty())
            state.SkipWithError("the snapshot is shorter than its entry");
    }
    state.SetBytesProcessed(state.iterations() * kByteVoce);
}
BENCHMARK(BM_ScriviVlsbak)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeggiVlsbak(benchmark::State& state)
{
    UscitaBench uscita(true);
    const QByteArray snapshot = scriviSnapshot(voceGrande(datiVoce()), 1, uscita) + uscita.byte();
    for (auto _ : state) {
        auto fonte = std::make_shared<vl::VlsbakFonteInMemoria>(snapshot);
        const qint64 letti = attendiBench(leggiTutto(std::move(fonte)));
        if (letti != kByteVoce)
            state.SkipWithError("the entry did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * kByteVoce);
}
BENCHMARK(BM_LeggiVlsbak)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fixture, or nothing after skipping the benchmark with the reason.
FixtureMediaBench* fixtureO(benchmark::State& state)
{
    try {
        return &FixtureMediaBench::istanza();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    return nullptr;
}

// The media files as streamed snapshot entries, as the backup run's collector makes them.
std::vector<std::shared_ptr<vl::VlsbakVoce>> vociMedia(const FixtureMediaBench& fixture)
{
    const auto fs = std::make_shared<const vl::IoMediaFileSystem>();
    std::vector<std::shared_ptr<vl::VlsbakVoce>> voci;
    for (const QString& file : fixture.file()) {
        voci.push_back(std::make_shared<vl::VlsbakVoceAFlusso>(
                QStringLiteral("media/") + QFileInfo(file).fileName(), FixtureMediaBench::kByteFile,
                nlohmann::ordered_json::object(), [fs, file] { return fs->openRead(file); }));
    }
    return voci;
}

void BM_SnapshotMediaSuFile(benchmark::State& state)
{
    FixtureMediaBench* fixture = fixtureO(state);
    if (!fixture)
        return;
    qint64 serie = 1;
    for (auto _ : state) {
        auto uscita = std::make_unique<vl::UscitaSnapshotSuFile>();
        const QByteArray testa = scriviSnapshot(vociMedia(*fixture), serie++, *uscita);
        uscita->chiudi();
        const bool intero = !testa.isEmpty() && uscita->byteScritti() >= FixtureMediaBench::kByteTotali;
        state.PauseTiming();
        uscita.reset();
        if (!intero)
            state.SkipWithError("the container is shorter than its media");
        state.ResumeTiming();
    }
    segnaByte(state, FixtureMediaBench::kByteTotali);
}
BENCHMARK(BM_SnapshotMediaSuFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// File by file in the kernel (copy_file_range or sendfile, as the library picks).
void BM_CopiaMediaFileAFile(benchmark::State& state)
{
    FixtureMediaBench* fixture = fixtureO(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path copia = fixture->cartellaUscita(QStringLiteral("copia")).toStdString();
        state.ResumeTiming();
        for (const QString& file : fixture->file()) {
            const std::filesystem::path sorgente = file.toStdString();
            std::error_code errore;
            if (!std::filesystem::copy_file(sorgente, copia / sorgente.filename(), errore)) {
                state.SkipWithError(("copy failed: " + errore.message()).c_str());
                break;
            }
        }
    }
    fixture->cartellaUscita(QStringLiteral("copia"));
    segnaByte(state, FixtureMediaBench::kByteTotali);
}
BENCHMARK(BM_CopiaMediaFileAFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Streams the fixture's files in order through `pezzo`; a file that cannot be opened ends the
// stream early, which the caller sees as a short count.
void perOgniPezzo(const FixtureMediaBench& fixture, QByteArray& pezzo,
                  const std::function<void(const char* byte, qint64 quanti)>& usa)
{
    for (const QString& file : fixture.file()) {
        QFile sorgente(file);
        if (!sorgente.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;
        qint64 letti = 0;
        while ((letti = sorgente.read(pezzo.data(), pezzo.size())) > 0)
            usa(pezzo.constData(), letti);
    }
}

// All files into one output file through 1 MiB user-space pieces: the container's shape
// without its crypto.
void BM_CopiaMediaConcatenata(benchmark::State& state)
{
    FixtureMediaBench* fixture = fixtureO(state);
    if (!fixture)
        return;
    QByteArray pezzo(1024 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        state.PauseTiming();
        QFile uscita(QDir(fixture->cartellaUscita(QStringLiteral("concatenata"))).filePath(QStringLiteral("media.bin")));
        state.ResumeTiming();
        if (!uscita.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            state.SkipWithError("the output cannot be opened");
            break;
        }
        qint64 scritti = 0;
        perOgniPezzo(*fixture, pezzo, [&](const char* byte, qint64 quanti) { scritti += uscita.write(byte, quanti); });
        uscita.close();
        if (scritti != FixtureMediaBench::kByteTotali) {
            state.SkipWithError("the copy is short");
            break;
        }
    }
    fixture->cartellaUscita(QStringLiteral("concatenata"));
    segnaByte(state, FixtureMediaBench::kByteTotali);
}
BENCHMARK(BM_CopiaMediaConcatenata)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One `age -r <recipient> -o <file>` process fed the files' concatenation on its standard
// input; the program gets an argument list, never a shell line.
void BM_AgeMedia(benchmark::State& state)
{
    FixtureMediaBench* fixture = fixtureO(state);
    if (!fixture)
        return;
    QString destinatario;
    try {
        destinatario = fixture->destinatarioAge();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    constexpr qint64 kInAttesaMassimo = 8 * 1024 * 1024;
    QByteArray pezzo(1024 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        state.PauseTiming();
        const QString uscita = QDir(fixture->cartellaUscita(QStringLiteral("age"))).filePath(QStringLiteral("media.age"));
        state.ResumeTiming();
        QProcess age;
        age.start(QStringLiteral("age"), {QStringLiteral("-r"), destinatario, QStringLiteral("-o"), uscita});
        if (!age.waitForStarted()) {
            state.SkipWithError("age did not start");
            break;
        }
        perOgniPezzo(*fixture, pezzo, [&](const char* byte, qint64 quanti) {
            age.write(byte, quanti);
            while (age.bytesToWrite() > kInAttesaMassimo && age.waitForBytesWritten(-1)) {
            }
        });
        age.closeWriteChannel();
        age.waitForFinished(-1);
        if (age.exitStatus() != QProcess::NormalExit || age.exitCode() != 0
            || QFileInfo(uscita).size() < FixtureMediaBench::kByteTotali) {
            state.SkipWithError("age did not encrypt every byte");
            break;
        }
    }
    fixture->cartellaUscita(QStringLiteral("age"));
    segnaByte(state, FixtureMediaBench::kByteTotali);
}
BENCHMARK(BM_AgeMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The console report, then the snapshot's throughput as a ratio of its floor (the plain copies)
// and of its peer (age), all from this run.
class RapportoConPari final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean"))
                m_tempi[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* snapshot = "BM_SnapshotMediaSuFile";
        for (const char* pari : {"BM_CopiaMediaFileAFile", "BM_CopiaMediaConcatenata", "BM_AgeMedia"}) {
            if (m_tempi.count(snapshot) && m_tempi.count(pari) && m_tempi[snapshot] > 0)
                std::printf("%s / %s throughput: %.2fx\n", snapshot, pari, m_tempi[pari] / m_tempi[snapshot]);
        }
    }

private:
    std::map<std::string, double> m_tempi;
};

} // namespace

int main(int argc, char** argv)
{
    // The writer and reader are coroutines that may resume from the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RapportoConPari rapporto;
    benchmark::RunSpecifiedBenchmarks(&rapporto);
    benchmark::Shutdown();
    // The gigabyte of media goes with its folder.
    FixtureMediaBench::butta();
    return 0;
}
