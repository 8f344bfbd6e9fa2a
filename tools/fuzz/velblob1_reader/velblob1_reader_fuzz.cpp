// Feeds outside bytes to the VELBLOB1 reader: the header check and the streamed open that the
// media client and the media cache use. The first byte picks the shape:
//  bit 0 clear: the rest is a whole stored blob, opened with a fixed cek;
//  bit 0 set:   the rest's first 48 bytes are a header body that the harness completes with a
//               correct MAC (as only a holder of the cek could), the remainder is the chunk
//               region. This reaches the checks behind the MAC: chunk size and count against
//               the length, chunk authentication, the trailer, trailing bytes.
// Bits 1-3 pick the size of the pieces the stored bytes arrive in (16 << n bytes).
// The direct reader may only throw VelblobException, the stream only MediaClientException.
//
// `velblob1_reader_fuzz --scrivi-semi=DIR` writes seeds: real blobs sealed with the same cek.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "platform/crypto/hmac_sha256.h"
#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_reader.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const velplat::SecretBytes& cekFuzz()
{
    static const velplat::SecretBytes cek = velplat::SecretBytes::copyOf(QByteArray(32, '\x5C'));
    return cek;
}

constexpr qsizetype kCorpoIntestazione = 48;

QList<QByteArray> aPezzi(const QByteArray& byte, qsizetype misura)
{
    QList<QByteArray> pezzi;
    for (qsizetype inizio = 0; inizio < byte.size(); inizio += misura)
        pezzi << byte.mid(inizio, misura);
    return pezzi;
}

// The header body completed with the MAC a holder of the cek would write.
QByteArray conMacCorretto(const QByteArray& resto)
{
    QByteArray corpo = resto.left(kCorpoIntestazione);
    corpo.resize(kCorpoIntestazione, '\0');
    const vl::VelblobKeys chiavi = vl::velblobDeriveKeys(cekFuzz(), corpo.mid(16, 16));
    return corpo + velplat::hmacSha256(chiavi.macKey.view(), corpo) + resto.mid(kCorpoIntestazione);
}

QCoro::Task<> leggiFlusso(QList<QByteArray> pezzi)
{
    std::unique_ptr<vl::MediaByteSource> flusso = vl::velblobPlaintextStream(vl::makeMemoryByteSource(std::move(pezzi)),
                                                                             cekFuzz());
    while (true) {
        const std::optional<QByteArray> pezzo = co_await flusso->next();
        if (!pezzo)
            break;
    }
}

QByteArray sigillaBlob(const QByteArray& chiaro, bool padding)
{
    vl::VelblobWriter scrittore = vl::VelblobWriter::create(chiaro.size(), cekFuzz(), padding);
    QByteArray blob = scrittore.headerBytes();
    for (qint64 i = 0; i < scrittore.chunkCount(); ++i) {
        QByteArray pezzo = chiaro.mid(i * vl::kVelblobChunkSize, scrittore.chunkPlainLength(i));
        pezzo.resize(scrittore.chunkPlainLength(i), '\0');
        blob += velfuzz::completa(scrittore.chunk(std::move(pezzo)));
    }
    return blob + scrittore.finish();
}

void scriviSemiBlob(const QString& cartella)
{
    const QByteArray vuoto = sigillaBlob(QByteArray(), false);
    const QByteArray breve = sigillaBlob(QByteArray("una foto che non e' una foto"), false);
    const QByteArray riempito = sigillaBlob(QByteArray(), true);
    velfuzz::scriviSeme(cartella, QStringLiteral("vuoto"), char(0) + vuoto);
    velfuzz::scriviSeme(cartella, QStringLiteral("breve"), char(2 << 1) + breve);
    velfuzz::scriviSeme(cartella, QStringLiteral("riempito_vuoto"), char(0) + riempito);
    // The MAC-completed shape: the header body without its MAC, then the chunk region.
    const auto senzaMac = [](const QByteArray& blob) {
        return blob.left(kCorpoIntestazione) + blob.mid(vl::kVelblobHeaderLength);
    };
    velfuzz::scriviSeme(cartella, QStringLiteral("breve_mac"), char(1) + senzaMac(breve));
    velfuzz::scriviSeme(cartella, QStringLiteral("vuoto_mac"), char(1 | (1 << 1)) + senzaMac(vuoto));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("velblob1_reader_fuzz");
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiBlob(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray blob = (data[0] & 1) == 0 ? resto : conMacCorretto(resto);
    const qsizetype misura = qsizetype(16) << ((data[0] >> 1) & 7);

    velfuzz::tolleraSoloChiamata<vl::VelblobException>([&] {
        vl::VelblobReader lettore(cekFuzz());
        lettore.header(blob);
    });
    velfuzz::tolleraSolo<vl::MediaClientException>(
        vl::velblobHeaderOf(vl::makeMemoryByteSource(aPezzi(blob, misura)), cekFuzz()));
    velfuzz::tolleraSolo<vl::MediaClientException>(leggiFlusso(aPezzi(blob, misura)));
    return 0;
}
