// Feeds outside bytes to the VELDEP1 row reader of the local store. The first byte picks the
// shape:
//  0: the rest is a stored row, opened with fixed store keys;
//  1: the rest is a stored row whose first 12 bytes the harness replaces with the magic, the
//     version and the key id of those keys, so every input reaches the authenticated open;
//  2: the rest is the plaintext of a row that the harness seals correctly (as only a holder of
//     the keys could) and opens as a JSON row: this reaches the content checks.
// Bit 2 binds the row to another id than the one it is opened for. Only DepositoChiuso may
// come out, and for the JSON open nlohmann's parse error, which the reader passes through.
//
// `veldep1_reader_fuzz --scrivi-semi=DIR` writes seeds: real rows sealed with the same keys.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

const QString kIdRigaFuzz = QStringLiteral("riga-fuzz-1");
const QString kAltraRigaFuzz = QStringLiteral("riga-fuzz-2");

const vl::ChiaviDeposito& chiaviFuzz()
{
    static const vl::ChiaviDeposito chiavi{velplat::SecretBytes::copyOf(QByteArray(32, '\x61')),
                                           velplat::SecretBytes::copyOf(QByteArray(32, '\x62'))};
    return chiavi;
}

void scriviSemiRighe(const QString& cartella)
{
    nlohmann::ordered_json scheda = {{"nome", "Giulia"}, {"note", "allergia al nichel"}, {"visite", 3}};
    const QByteArray riga = velfuzz::completa(vl::sigillaJson(chiaviFuzz(), vl::tipoBusta::scheda, scheda, kIdRigaFuzz));
    const QByteArray vuota = velfuzz::completa(vl::sigillaBusta(QByteArray(), chiaviFuzz(), vl::tipoBusta::lista,
                                                                 kIdRigaFuzz));
    velfuzz::scriviSeme(cartella, QStringLiteral("scheda"), char(0) + riga);
    velfuzz::scriviSeme(cartella, QStringLiteral("vuota"), char(0) + vuota);
    velfuzz::scriviSeme(cartella, QStringLiteral("scheda_id_forzato"), char(1) + riga);
    velfuzz::scriviSeme(cartella, QStringLiteral("chiaro_oggetto"), char(2) + QByteArray::fromStdString(scheda.dump()));
    velfuzz::scriviSeme(cartella, QStringLiteral("chiaro_lista"), char(2) + QByteArray("[1,2,{\"a\":null}]"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("veldep1_reader_fuzz");
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiRighe(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString idAperto = (data[0] & 4) == 0 ? kIdRigaFuzz : kAltraRigaFuzz;
    const QString tipo = vl::tipoBusta::scheda;
    switch (data[0] & 3) {
    case 1: {
        const QByteArray prefisso = QByteArrayLiteral("VELDEP1") + char(1) + vl::idChiaveDeposito(chiaviFuzz());
        resto = prefisso + resto.mid(prefisso.size());
        break;
    }
    case 2:
        resto = velfuzz::completa(vl::sigillaBusta(resto, chiaviFuzz(), tipo, kIdRigaFuzz));
        break;
    default:
        break;
    }
    velfuzz::tolleraSolo<vl::DepositoChiuso>(vl::apriBusta(resto, chiaviFuzz(), tipo, idAperto));
    velfuzz::tolleraSolo<vl::DepositoChiuso, nlohmann::ordered_json::parse_error>(
        vl::apriJson(resto, chiaviFuzz(), tipo, idAperto));
    return 0;
}
