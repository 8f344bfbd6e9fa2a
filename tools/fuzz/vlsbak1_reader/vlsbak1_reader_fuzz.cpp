// Feeds outside bytes to the snapshot reader. The first byte picks the shape:
//  even: the bytes are a whole stored file, opened with a fixed backup key;
//  odd:  the bytes up to the first zero are an index text that the harness seals and signs
//        correctly (as only a key holder could), the rest are the chunk region. This reaches
//        the checks behind the signature and the seal: counts, order, Merkle root, sizes.
// After a successful opening every entry is read, streamed and fully verified. Only the
// failures the reader documents may come out.
//
// `vlsbak1_reader_fuzz --scrivi-semi=DIR` writes seeds: a real snapshot written with the same
// keys, whole and in the index-and-chunks shape.

#include "tools/fuzz/fuzz_common/fuzz_comune.h"

#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr char kCodice[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF";
constexpr qint64 kSerie = 3;
const QByteArray kDeviceId(16, '\x01');
const QByteArray kStudioId(16, '\x02');

struct Contesto {
    QByteArray salt = QByteArray(16, '\x5A');
    velplat::SecretBytes chiaveBackup;
    velplat::SecretBytes chiaveSnapshot;
    std::unique_ptr<vl::VlsbakFirmatarioEd25519> firmatario;
    QByteArray chiavePubblica;
};

Contesto* g_contesto = nullptr;

// The failures the reader documents: its own, the JSON library's type and parse errors of a
// malformed index, and the format error of malformed hexadecimal. Anything else escapes and the
// fuzzer reports it as a crash.
template<typename T>
QCoro::Task<> ammesso(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (const vl::VlsbakException&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
}

template<typename F>
void ammessoChiamata(F&& chiamata)
{
    velfuzz::tolleraSoloChiamata<vl::VlsbakException, nlohmann::json::exception, std::invalid_argument>(
        std::forward<F>(chiamata));
}

QCoro::Task<> leggiFlusso(const vl::VlsbakApertura& a, QString percorso)
{
    std::unique_ptr<vl::MediaByteSource> flusso = a.flussoVoce(percorso);
    while (co_await flusso->next()) {
    }
}

QCoro::Task<> leggiTutto(std::shared_ptr<vl::VlsbakFonte> fonte)
{
    const vl::VlsbakApertura a = co_await vl::vlsbakApri(g_contesto->chiaveBackup, fonte);
    QStringList percorsi;
    ammessoChiamata([&] { percorsi = a.percorsi(); });
    for (const QString& percorso : std::as_const(percorsi)) {
        ammessoChiamata([&] { a.metaDi(percorso); });
        co_await ammesso(a.leggiVoce(percorso));
        co_await ammesso(leggiFlusso(a, percorso));
    }
    co_await a.verificaIntegrale();
}

// What the header of a well-formed index would declare: the Merkle root of the digests it
// names, its chunk count and the plaintext bytes of its chunks, so that such an index gets past
// the root check and the final byte count; anything unreadable gives a root of zeros.
struct Dichiarato {
    QByteArray radice = QByteArray(32, '\0');
    qint64 pezzi = 0;
    qint64 byteInChiaro = 0;
};

Dichiarato dichiaratoDa(const QByteArray& testo)
{
    Dichiarato d;
    const nlohmann::json indice = nlohmann::json::parse(testo.constBegin(), testo.constEnd(), nullptr, false);
    if (!indice.is_object() || !indice.contains("pezzi") || !indice["pezzi"].is_array())
        return d;
    QList<QByteArray> foglie;
    for (const nlohmann::json& pezzo : indice["pezzi"]) {
        ++d.pezzi;
        if (!pezzo.is_object())
            continue;
        if (pezzo.contains("sha256") && pezzo["sha256"].is_string())
            foglie.append(vl::vlsbakFoglia(QByteArray::fromHex(QByteArray::fromStdString(pezzo["sha256"].get<std::string>()))));
        // Bounded so that the sum cannot overflow; the reader bounds each length itself.
        if (pezzo.contains("len") && pezzo["len"].is_number_integer()) {
            const qint64 lunghezza = pezzo["len"].get<qint64>();
            if (lunghezza > 0 && lunghezza <= (qint64(1) << 40))
                d.byteInChiaro += lunghezza;
        }
    }
    if (!foglie.isEmpty())
        d.radice = vl::vlsbakRadiceMerkle(foglie);
    return d;
}

QByteArray contenitoreConIndice(const QByteArray& testo, const QByteArray& pezzi)
{
    const Dichiarato d = dichiaratoDa(testo);
    const QByteArray sigillato = vl::vlsbakCifraSulPosto(d.radice, testo, g_contesto->chiaveSnapshot,
                                                         vl::vlsbakNonceIndiceSulPosto(g_contesto->chiaveSnapshot));
    vl::VlsbakIntestazione h;
    h.serie = kSerie;
    h.deviceId = kDeviceId;
    h.studioId = kStudioId;
    h.salt = g_contesto->salt;
    h.numeroPezzi = d.pezzi;
    h.dimensionePezzo = vl::kVlsbakDimensionePezzo;
    h.byteInChiaro = d.byteInChiaro;
    h.merkleRoot = d.radice;
    h.lunghezzaIndice = sigillato.size();
    h.chiaveVerifica = g_contesto->chiavePubblica;
    const QByteArray parte = h.parteFirmata();
    const QByteArray firma = QCoro::waitFor(g_contesto->firmatario->firma(parte));
    return parte + firma + sigillato + pezzi;
}

class UscitaInMemoria final : public vl::VlsbakUscita {
public:
    void aggiungi(QByteArrayView byte) override { pezzi += byte; }
    QByteArray pezzi;
};

// A small snapshot of two entries and one deletion, written as a run would with the fixed keys.
QByteArray snapshotVero()
{
    vl::VlsbakDatiScrittura dati;
    dati.chiaveBackup = g_contesto->chiaveBackup;
    dati.riservaSerie = []() -> QCoro::Task<qint64> { co_return kSerie; };
    dati.deviceId = kDeviceId;
    dati.studioId = kStudioId;
    dati.salt = g_contesto->salt;
    dati.firmatario = std::make_shared<const vl::VlsbakFirmatarioEd25519>(
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(QByteArray(32, '\x33'))));
    dati.creatoMs = 1'800'000'000'000;
    dati.voci.push_back(vl::VlsbakVoceInMemoria::json(
        QStringLiteral("studio/indice.json"), nlohmann::ordered_json{{"clienti", 2}, {"nome", "Studio Fuzz"}},
        nlohmann::ordered_json{{"tipo", "indice"}}));
    QByteArray foto(300, '\0');
    for (qsizetype i = 0; i < foto.size(); ++i)
        foto[i] = char(i * 7);
    dati.voci.push_back(std::make_shared<vl::VlsbakVoceInMemoria>(QStringLiteral("media/foto.bin"), foto));
    dati.eliminate << QStringLiteral("media/vecchia.bin");
    vl::VlsbakScrittore scrittore(std::move(dati));
    UscitaInMemoria uscita;
    const vl::VlsbakTesta testa = velfuzz::completa(scrittore.scrivi(uscita));
    return testa.byte + uscita.pezzi;
}

void scriviSemiSnapshot(const QString& cartella)
{
    const QByteArray file = snapshotVero();
    velfuzz::scriviSeme(cartella, QStringLiteral("snapshot"), char(0) + file);
    // The index-and-chunks shape: the index in clear, a zero, the chunk region.
    const vl::VlsbakIntestazione h =
        vl::VlsbakIntestazione::dallaParteFirmata(QByteArrayView(file).first(vl::kVlsbakLunghezzaIntestazione));
    const QByteArray indice = vl::vlsbakDecifraSulPosto(
        h.merkleRoot, g_contesto->chiaveSnapshot, QByteArrayView(file).sliced(vl::kVlsbakInizioIndice, h.lunghezzaIndice),
        QStringLiteral("CHIAVE_SBAGLIATA"), vl::vlsbakNonceIndiceSulPosto(g_contesto->chiaveSnapshot));
    velfuzz::scriviSeme(cartella, QStringLiteral("indice_e_pezzi"),
                        char(1) + indice + char(0) + file.mid(vl::kVlsbakInizioIndice + h.lunghezzaIndice));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velfuzz::avviaQt("vlsbak1_reader_fuzz");
    static Contesto contesto;
    contesto.chiaveBackup = vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(kCodice), contesto.salt);
    contesto.chiaveSnapshot = vl::vlsbakChiaveSnapshotSulPosto(contesto.chiaveBackup, contesto.salt, kSerie);
    contesto.firmatario = std::make_unique<vl::VlsbakFirmatarioEd25519>(
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(QByteArray(32, '\x33'))));
    contesto.chiavePubblica = QCoro::waitFor(contesto.firmatario->chiavePubblica());
    g_contesto = &contesto;
    if (const auto cartella = velfuzz::cartellaSemi(argc, argv)) {
        scriviSemiSnapshot(*cartella);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QByteArray file;
    if ((data[0] & 1) == 0) {
        file = resto;
    } else {
        const qsizetype fine = resto.indexOf('\0');
        const QByteArray indice = fine < 0 ? resto : resto.first(fine);
        const QByteArray pezzi = fine < 0 ? QByteArray() : resto.sliced(fine + 1);
        file = contenitoreConIndice(indice, pezzi);
    }
    using velfuzz::tolleraSolo;
    tolleraSolo<vl::VlsbakException>(vl::vlsbakLeggiIntestazione(std::make_shared<vl::VlsbakFonteInMemoria>(file)));
    tolleraSolo<vl::VlsbakException, nlohmann::json::exception, std::invalid_argument>(
        leggiTutto(std::make_shared<vl::VlsbakFonteInMemoria>(file)));
    return 0;
}
