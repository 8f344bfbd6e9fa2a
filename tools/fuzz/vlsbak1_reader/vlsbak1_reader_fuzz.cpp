// Feeds outside bytes to the snapshot reader. The first byte picks the shape:
//  even: the bytes are a whole stored file, opened with a fixed backup key;
//  odd:  the bytes up to the first zero are an index text that the harness seals and signs
//        correctly (as only a key holder could), the rest are the chunk region. This reaches
//        the checks behind the signature and the seal: counts, order, Merkle root, sizes.
// After a successful opening every entry is read, streamed and fully verified.

#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_firmatario.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

constexpr char kCodice[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF";
constexpr qint64 kSerie = 3;

struct Contesto {
    QByteArray salt = QByteArray(16, '\x5A');
    velplat::SecretBytes chiaveBackup;
    velplat::SecretBytes chiaveSnapshot;
    std::unique_ptr<vl::VlsbakFirmatarioEd25519> firmatario;
    QByteArray chiavePubblica;
};

Contesto* g_contesto = nullptr;

// Awaits a task on the event loop; its failure is swallowed (failures are expected here,
// crashes and sanitizer reports are what the fuzzer looks for).
template<typename T>
QCoro::Task<bool> senzaEccezioni(QCoro::Task<T> task)
{
    try {
        co_await task;
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

template<typename T>
bool attendi(QCoro::Task<T> task)
{
    return QCoro::waitFor(senzaEccezioni(std::move(task)));
}

QCoro::Task<> leggiTutto(std::shared_ptr<vl::VlsbakFonte> fonte)
{
    const vl::VlsbakApertura a = co_await vl::vlsbakApri(g_contesto->chiaveBackup, fonte);
    QStringList percorsi;
    try {
        percorsi = a.percorsi();
    } catch (const std::exception&) {
    }
    for (const QString& percorso : std::as_const(percorsi)) {
        try {
            a.metaDi(percorso);
            co_await a.leggiVoce(percorso);
        } catch (const std::exception&) {
        }
        try {
            std::unique_ptr<vl::MediaByteSource> flusso = a.flussoVoce(percorso);
            while (co_await flusso->next()) {
            }
        } catch (const std::exception&) {
        }
    }
    co_await a.verificaIntegrale();
}

// The Merkle root of the digests the index names, so that a well-formed index gets past the
// root check; anything unreadable gives a root of zeros.
QByteArray radiceDichiarata(const QByteArray& testo, qint64& pezzi)
{
    pezzi = 0;
    const nlohmann::json indice = nlohmann::json::parse(testo.constBegin(), testo.constEnd(), nullptr, false);
    if (!indice.is_object() || !indice.contains("pezzi") || !indice["pezzi"].is_array())
        return QByteArray(32, '\0');
    QList<QByteArray> foglie;
    for (const nlohmann::json& pezzo : indice["pezzi"]) {
        ++pezzi;
        if (pezzo.is_object() && pezzo.contains("sha256") && pezzo["sha256"].is_string())
            foglie.append(vl::vlsbakFoglia(QByteArray::fromHex(QByteArray::fromStdString(pezzo["sha256"].get<std::string>()))));
    }
    return foglie.isEmpty() ? QByteArray(32, '\0') : vl::vlsbakRadiceMerkle(foglie);
}

QByteArray contenitoreConIndice(const QByteArray& testo, const QByteArray& pezzi)
{
    qint64 numeroPezzi = 0;
    const QByteArray radice = radiceDichiarata(testo, numeroPezzi);
    const QByteArray sigillato = vl::vlsbakCifraSulPosto(radice, testo, g_contesto->chiaveSnapshot,
                                                         vl::vlsbakNonceIndiceSulPosto(g_contesto->chiaveSnapshot));
    vl::VlsbakIntestazione h;
    h.serie = kSerie;
    h.deviceId = QByteArray(16, '\x01');
    h.studioId = QByteArray(16, '\x02');
    h.salt = g_contesto->salt;
    h.numeroPezzi = numeroPezzi;
    h.dimensionePezzo = vl::kVlsbakDimensionePezzo;
    h.byteInChiaro = pezzi.size();
    h.merkleRoot = radice;
    h.lunghezzaIndice = sigillato.size();
    h.chiaveVerifica = g_contesto->chiavePubblica;
    const QByteArray parte = h.parteFirmata();
    const QByteArray firma = QCoro::waitFor(g_contesto->firmatario->firma(parte));
    return parte + firma + sigillato + pezzi;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char nome[] = "vlsbak1_reader_fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static Contesto contesto;
    contesto.chiaveBackup = vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(kCodice), contesto.salt);
    contesto.chiaveSnapshot = vl::vlsbakChiaveSnapshotSulPosto(contesto.chiaveBackup, contesto.salt, kSerie);
    contesto.firmatario = std::make_unique<vl::VlsbakFirmatarioEd25519>(
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(QByteArray(32, '\x33'))));
    contesto.chiavePubblica = QCoro::waitFor(contesto.firmatario->chiavePubblica());
    g_contesto = &contesto;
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
    attendi(vl::vlsbakLeggiIntestazione(std::make_shared<vl::VlsbakFonteInMemoria>(file)));
    attendi(leggiTutto(std::make_shared<vl::VlsbakFonteInMemoria>(file)));
    return 0;
}
