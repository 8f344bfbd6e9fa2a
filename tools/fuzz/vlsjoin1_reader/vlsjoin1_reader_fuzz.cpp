// Feeds outside bytes to the join ticket reader ("vlsjoin/1"), as found in a cloud place. The
// first byte picks the clock the freshness check runs at (the file's times may be extreme, the
// clock is a real one). The reader
// never throws; a ticket it takes must read back the same once written again, which the harness
// checks and aborts on otherwise.
//
// `vlsjoin1_reader_fuzz --scrivi-semi=DIR` writes seeds: real tickets.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "vl_studio/core/vault/biglietto_cloud.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

const QString kStudioBiglietto = QStringLiteral("studio-fuzz");

void controllaBiglietto(bool condizione)
{
    if (!condizione)
        std::abort();
}

void scriviSemiBiglietto(const QString& cartella)
{
    vl::BigliettoCloud biglietto;
    biglietto.invitoId = QStringLiteral("0123456789abcdef0123456789abcdef");
    biglietto.studioId = kStudioBiglietto;
    biglietto.scadeMs = 1'800'086'400'000;
    biglietto.impronta = QStringLiteral("AB12 CD34 EF56 7890");
    biglietto.scrittoMs = 1'800'000'000'000;
    velfuzz::scriviSeme(cartella, QStringLiteral("biglietto"), char(1) + biglietto.inByte());
    biglietto.impronta.clear();
    biglietto.scadeMs = std::numeric_limits<qint64>::max();
    biglietto.scrittoMs = std::numeric_limits<qint64>::min();
    velfuzz::scriviSeme(cartella, QStringLiteral("biglietto_estremo"), char(2) + biglietto.inByte());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("vlsjoin1_reader_fuzz");
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiBiglietto(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    static constexpr qint64 kOre[] = {0, 1'700'000'000'000, 1'800'000'000'000, 4'102'444'800'000};
    const qint64 ora = kOre[data[0] % 4];
    const std::optional<vl::BigliettoCloud> biglietto = vl::BigliettoCloud::daByte(resto);
    if (!biglietto)
        return 0;
    biglietto->frescoPer(kStudioBiglietto, ora);
    const std::optional<vl::BigliettoCloud> riletto = vl::BigliettoCloud::daByte(biglietto->inByte());
    controllaBiglietto(riletto && riletto->invitoId == biglietto->invitoId && riletto->studioId == biglietto->studioId
                       && riletto->scadeMs == biglietto->scadeMs && riletto->scrittoMs == biglietto->scrittoMs
                       && riletto->impronta == biglietto->impronta);
    return 0;
}
