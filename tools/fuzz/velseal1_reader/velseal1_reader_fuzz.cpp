// Feeds outside bytes to the seal readers (VELEPOC1 epoch seals, VELWRAP1 device wraps).
// The first byte picks the shape:
//  bit 0 clear: the rest are the seal's bytes, which the harness writes as base64 text so that
//               every input reaches the binary checks;
//  bit 0 set:   the rest is the seal text as it stands (the strict base64 reader sees it).
// Bit 1 picks the scope and bits 2-7 a small epoch the wrap is opened for. Every reader runs:
// the header readers, the epoch opener with a fixed key and the wrap opener with a fixed
// device identity. Only SigilloNonValido may come out.
//
// `velseal1_reader_fuzz --scrivi-semi=DIR` writes seeds: real seals made with the same keys.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/envelopes/sigilli.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/identita_dispositivo.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const QString kContestoSigillo = QStringLiteral("conv|fuzz|7");
const QString kDeviceIdFuzz = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kRiferimentoFuzz = QStringLiteral("studio-fuzz");

struct ContestoSigilli {
    velplat::SecretBytes chiave = velplat::SecretBytes::copyOf(QByteArray(32, '\x11'));
    std::shared_ptr<vl::IdentitaDispositivo> identita = std::make_shared<vl::IdentitaDispositivo>(
        velplat::SecretBytes::copyOf(QByteArray(32, '\x22')));
};

ContestoSigilli* g_sigilli = nullptr;

void scriviSemiSigilli(const QString& cartella)
{
    using velfuzz::completa;
    const QString epoca = completa(vl::sigillaConChiaveDiEpoca(QByteArray("ciao dal fuzzer"), g_sigilli->chiave,
                                                               kContestoSigillo, 7));
    const QString epocaVuota = completa(vl::sigillaConChiaveDiEpoca(QByteArray(), g_sigilli->chiave,
                                                                    kContestoSigillo, 0));
    const QString pubblica = vl::inBase64(g_sigilli->identita->pubblicaDiAccordo());
    const QString wrapStudio = completa(vl::sigillaVersoDispositivo(
        vl::AmbitoChiave::studio, kDeviceIdFuzz, pubblica, 3, kRiferimentoFuzz,
        velplat::SecretBytes::copyOf(QByteArray(32, '\x33'))));
    const QString wrapConv = completa(vl::sigillaVersoDispositivo(
        vl::AmbitoChiave::conv, kDeviceIdFuzz, pubblica, 5, kRiferimentoFuzz,
        velplat::SecretBytes::copyOf(QByteArray(32, '\x44'))));
    // Byte 0: shape, scope (bit 1) and epoch (bits 2-7) as the harness reads them.
    const auto binario = [](char forma, const QString& testo) { return forma + *vl::daBase64(testo); };
    velfuzz::scriviSeme(cartella, QStringLiteral("epoca_binario"), binario(char(7 << 2), epoca));
    velfuzz::scriviSeme(cartella, QStringLiteral("epoca_vuota_binario"), binario(0, epocaVuota));
    velfuzz::scriviSeme(cartella, QStringLiteral("epoca_testo"), char(1) + epoca.toLatin1());
    velfuzz::scriviSeme(cartella, QStringLiteral("wrap_studio_binario"), binario(char(3 << 2), wrapStudio));
    velfuzz::scriviSeme(cartella, QStringLiteral("wrap_conv_binario"), binario(char((5 << 2) | 2), wrapConv));
    velfuzz::scriviSeme(cartella, QStringLiteral("wrap_testo"), char((3 << 2) | 1) + wrapStudio.toLatin1());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("velseal1_reader_fuzz");
    static ContestoSigilli contesto;
    g_sigilli = &contesto;
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiSigilli(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString sigillo = (data[0] & 1) == 0 ? vl::inBase64(resto) : QString::fromUtf8(resto);
    const vl::AmbitoChiave ambito = (data[0] & 2) == 0 ? vl::AmbitoChiave::studio : vl::AmbitoChiave::conv;
    const qint64 epoca = data[0] >> 2;

    velfuzz::tolleraSoloChiamata<vl::SigilloNonValido>([&] { vl::magicDiUnSigillo(sigillo); });
    velfuzz::tolleraSoloChiamata<vl::SigilloNonValido>([&] { vl::ambitoDiUnSigillo(sigillo); });
    velfuzz::tolleraSoloChiamata<vl::SigilloNonValido>([&] { vl::epocaDiUnSigillo(sigillo); });
    velfuzz::tolleraSolo<vl::SigilloNonValido>(vl::apriConChiaveDiEpoca(g_sigilli->chiave, kContestoSigillo, sigillo));
    velfuzz::tolleraSolo<vl::SigilloNonValido>(
        vl::apriVersoDispositivo(g_sigilli->identita, ambito, kDeviceIdFuzz, epoca, kRiferimentoFuzz, sigillo));
    return 0;
}
