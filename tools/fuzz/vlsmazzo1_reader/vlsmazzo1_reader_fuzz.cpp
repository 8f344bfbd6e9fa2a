// Feeds outside bytes to the key deck readers ("vlsmazzo/1"). The first byte picks the shape:
//  0: the rest is a deck file as found in a cloud place: read, then opened with a fixed server
//     half, and its content turned into a key ring;
//  1: the rest is the content a deck holds once opened (as only a holder of both halves could
//     reach it): read, turned into a key ring and written again, which must read back the same;
//  2: the rest is the back end's answer carrying the server half.
// The file and answer readers never throw; opening may throw MazzoIlleggibile, building the ring
// SigilloNonValido.
//
// `vlsmazzo1_reader_fuzz --scrivi-semi=DIR` writes seeds: a real deck closed with the same halves.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/file_mazzo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const velplat::SecretBytes& metaServerFuzz()
{
    static const velplat::SecretBytes meta = velplat::SecretBytes::copyOf(QByteArray(32, '\x4D'));
    return meta;
}

void controllaMazzo(bool condizione)
{
    if (!condizione)
        std::abort();
}

void usaContenuto(const vl::ContenutoMazzo& contenuto)
{
    velfuzz::tolleraSoloChiamata<vl::SigilloNonValido>([&] {
        const vl::PortachiaviEpoche anello = contenuto.inPortachiavi();
        vl::ContenutoMazzo::vociDi(anello);
    });
}

QCoro::Task<> apriFile(vl::FileMazzo file)
{
    const vl::ContenutoMazzo contenuto = co_await vl::apriMazzo(std::move(file), metaServerFuzz());
    usaContenuto(contenuto);
}

void scriviSemiMazzo(const QString& cartella)
{
    vl::ContenutoMazzo contenuto;
    contenuto.prova = velplat::SecretBytes::copyOf(QByteArray(32, '\x50'));
    contenuto.voci << vl::VoceMazzo{vl::AmbitoChiave::studio, QStringLiteral("studio-fuzz"), 0,
                                    velplat::SecretBytes::copyOf(QByteArray(32, '\x01'))};
    contenuto.voci << vl::VoceMazzo{vl::AmbitoChiave::conv, QStringLiteral("conv-fuzz"), 4,
                                    velplat::SecretBytes::copyOf(QByteArray(32, '\x02'))};
    qint64 contatore = 0;
    const vl::FonteCasuale fissa = [&contatore](qsizetype quanti) { return QByteArray(quanti, char(++contatore)); };
    const vl::FileMazzo file = velfuzz::completa(vl::chiudiMazzo(fissa, contenuto, std::nullopt, metaServerFuzz(),
                                                                 1'800'000'000'000, QStringLiteral("studio-fuzz"), 2));
    velfuzz::scriviSeme(cartella, QStringLiteral("file"), char(0) + file.inByte());
    velfuzz::scriviSeme(cartella, QStringLiteral("contenuto"), char(1) + contenuto.inByte());
    const QByteArray risposta = QByteArrayLiteral("{\"formato\":\"velmeta/1\",\"versione\":2,\"meta\":\"")
        + vl::inBase64(metaServerFuzz().view()).toLatin1() + QByteArrayLiteral("\",\"prova_pronta\":true}");
    velfuzz::scriviSeme(cartella, QStringLiteral("meta_server"), char(2) + risposta);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("vlsmazzo1_reader_fuzz");
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiMazzo(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        if (std::optional<vl::FileMazzo> file = vl::FileMazzo::daByte(resto)) {
            controllaMazzo(vl::FileMazzo::daByte(file->inByte()).has_value());
            velfuzz::tolleraSolo<vl::MazzoIlleggibile>(apriFile(std::move(*file)));
        }
        break;
    case 1:
        velfuzz::tolleraSoloChiamata<vl::MazzoIlleggibile>([&] {
            const vl::ContenutoMazzo contenuto = vl::ContenutoMazzo::daByte(resto);
            usaContenuto(contenuto);
            const vl::ContenutoMazzo riletto = vl::ContenutoMazzo::daByte(contenuto.inByte());
            controllaMazzo(riletto.voci.size() == contenuto.voci.size() && riletto.prova == contenuto.prova);
        });
        break;
    default: {
        vl::RispostaMazzo risposta;
        risposta.risposto = true;
        risposta.status = 200;
        const nlohmann::ordered_json corpo = nlohmann::ordered_json::parse(resto.constBegin(), resto.constEnd(),
                                                                           nullptr, false);
        if (corpo.is_object())
            risposta.body = corpo;
        if (const std::optional<vl::MetaServer> meta = vl::MetaServer::daRisposta(risposta))
            meta->toString();
        break;
    }
    }
    return 0;
}
