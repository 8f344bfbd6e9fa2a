// Feeds outside bytes to the reader of enrolment answers and its pairing QR payload
// "VLSDEV1|<device id>|<code>|<fingerprint>|<expiry ms>". The first byte picks the shape:
//  bit 0 clear: the rest is the JSON body of an enrolment answer, read whole;
//  bit 0 set:   the rest is a QR payload; the harness splits it at "|" and builds the answer
//               that carries it with the fields it names, so a well-formed payload is taken.
// The reader never throws; a payload it keeps must be the one this device would make itself
// (five fields, the pairing magic), which the harness checks and aborts on otherwise.
//
// `vlsdev1_qr_fuzz --scrivi-semi=DIR` writes seeds: a real payload and answer.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "vl_studio/core/devices/riga_roster.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using JsonQr = nlohmann::ordered_json;

void controlla(bool condizione)
{
    if (!condizione)
        std::abort();
}

void leggiRisposta(const JsonQr& corpo)
{
    const vl::EsitoArruolamento esito = vl::EsitoArruolamento::daJson(corpo);
    for (const vl::RigaRoster& riga : esito.roster)
        riga.ultimoAccessoUtc();
    if (esito.qr.isEmpty())
        return;
    const QStringList campi = esito.qr.split(QLatin1Char('|'));
    controlla(campi.size() == 5 && campi.first() == vl::kMagicQrDispositivo);
    controlla(esito.qr
              == vl::caricoQr(esito.codiceConferma, esito.deviceId, esito.impronta, vl::kMagicQrDispositivo,
                              esito.qrScadeMs));
}

JsonQr rispostaCon(const QString& carico)
{
    const QStringList campi = carico.split(QLatin1Char('|'));
    const auto campo = [&](qsizetype i) { return i < campi.size() ? campi.at(i).toStdString() : std::string(); };
    return JsonQr{{"device_id", campo(1)},    {"codice_conferma", campo(2)}, {"impronta", campo(3)},
                  {"qr_scade_ms", campo(4)},  {"qr", carico.toStdString()},   {"stato", "pending"},
                  {"needs_confirmation", true}};
}

void scriviSemiQr(const QString& cartella)
{
    const QString carico = vl::caricoQr(QStringLiteral("123456"), QStringLiteral("0123456789abcdef0123456789abcdef"),
                                        QStringLiteral("AB12 CD34 EF56 7890 AB12 CD34 EF56 7890"),
                                        vl::kMagicQrDispositivo, 1'900'000'000'000);
    JsonQr risposta = rispostaCon(carico);
    risposta["qr_scade_ms"] = 1'900'000'000'000;
    risposta["roster"] = JsonQr::array({JsonQr{{"device_id", "0123456789abcdef0123456789abcdef"},
                                               {"stato", "active"},
                                               {"genere", "desktop"},
                                               {"ultimo_accesso", "2026-12-01T10:00:00.000Z"},
                                               {"principale", true}}});
    velfuzz::scriviSeme(cartella, QStringLiteral("carico"), char(1) + carico.toUtf8());
    velfuzz::scriviSeme(cartella, QStringLiteral("risposta"), char(0) + QByteArray::fromStdString(risposta.dump()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("vlsdev1_qr_fuzz");
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiQr(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        const JsonQr corpo = JsonQr::parse(resto.constBegin(), resto.constEnd(), nullptr, false);
        leggiRisposta(corpo);
    } else {
        leggiRisposta(rispostaCon(QString::fromUtf8(resto)));
    }
    return 0;
}
