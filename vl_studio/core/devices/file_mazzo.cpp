#include "vl_studio/core/devices/file_mazzo.h"

#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/lavoro_aes.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/secure_random.h"
#include "platform/crypto/sha256.h"

#include <algorithm>
#include <limits>
#include <set>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr qsizetype kMetaByte = 32;
constexpr qsizetype kNonceByte = 12;
constexpr qsizetype kTagByte = 16;

std::optional<Json> jsonDa(QByteArrayView byte)
{
    if (byte.size() > kMassimoByteMazzo)
        return std::nullopt;
    // The parser checks UTF-8 inside strings and works without recursion, so a hostile nesting
    // cannot exhaust the stack.
    Json valore = Json::parse(byte.begin(), byte.end(), nullptr, false);
    if (valore.is_discarded())
        return std::nullopt;
    return valore;
}

std::optional<qint64> interoDa(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto valore = it->get<quint64>();
        if (valore > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(valore);
    }
    return it->get<qint64>();
}

std::optional<QString> testoDa(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Absent, not a string, empty or not strict base64: none.
std::optional<QByteArray> byteDa(const Json& oggetto, const char* chiave)
{
    const std::optional<QString> testo = testoDa(oggetto, chiave);
    if (!testo || testo->isEmpty())
        return std::nullopt;
    return daBase64(*testo);
}

std::string b64(QByteArrayView byte)
{
    return inBase64(byte).toStdString();
}

QByteArray testoLegame(const QString& studioId, qint64 versione)
{
    return (kFormatoMazzo + QLatin1Char('|') + studioId + QStringLiteral("|v") + QString::number(versione)).toUtf8();
}

velplat::SecretBytes chiaveMazzo(QByteArrayView metaServer, QByteArrayView metaCloud, const QByteArray& legame)
{
    if (metaServer.size() != kMetaByte)
        throw MazzoIlleggibile(QStringLiteral("meta_server_rotta"));
    if (metaCloud.size() != kMetaByte)
        throw MazzoIlleggibile(QStringLiteral("meta_cloud_rotta"));
    velplat::SecretBytes materia(2 * kMetaByte);
    std::copy_n(metaServer.data(), kMetaByte, materia.data());
    std::copy_n(metaCloud.data(), kMetaByte, materia.data() + kMetaByte);
    return velplat::hkdfSha256(materia.view(), {}, legame, 32);
}

} // namespace

FonteCasuale fonteCasualeSicura()
{
    return [](qsizetype quanti) { return velplat::randomBytes(quanti); };
}

MazzoIlleggibile::MazzoIlleggibile(const QString& codice)
    : std::runtime_error("MazzoIlleggibile(" + codice.toStdString() + ")")
    , m_codice(codice)
{
}

QString MazzoIlleggibile::toString() const
{
    return QStringLiteral("MazzoIlleggibile(%1)").arg(m_codice);
}

QString VoceMazzo::casella() const
{
    return testoDi(ambito) + QLatin1Char('|') + scopeRef + QLatin1Char('|') + QString::number(epoca);
}

QString VoceMazzo::toString() const
{
    return QStringLiteral("VoceMazzo(%1)").arg(casella());
}

QByteArray ContenutoMazzo::inByte() const
{
    Json chiavi = Json::array();
    for (const VoceMazzo& voce : voci) {
        Json elemento = Json::object();
        elemento["ambito"] = testoDi(voce.ambito).toStdString();
        elemento["scope_ref"] = voce.scopeRef.toStdString();
        elemento["epoca"] = voce.epoca;
        elemento["segreto"] = b64(voce.segreto.view());
        chiavi.push_back(std::move(elemento));
    }
    Json radice = Json::object();
    radice["prova"] = b64(prova.view());
    radice["chiavi"] = std::move(chiavi);
    return QByteArray::fromStdString(radice.dump());
}

ContenutoMazzo ContenutoMazzo::daByte(QByteArrayView byte)
{
    const std::optional<Json> radice = jsonDa(byte);
    if (!radice || !radice->is_object())
        throw MazzoIlleggibile(QStringLiteral("contenuto_rotto"));
    const std::optional<QByteArray> prova = byteDa(*radice, "prova");
    if (!prova || prova->size() != kMetaByte)
        throw MazzoIlleggibile(QStringLiteral("prova_rotta"));
    const auto chiavi = radice->find("chiavi");
    if (chiavi == radice->end() || !chiavi->is_array())
        throw MazzoIlleggibile(QStringLiteral("contenuto_rotto"));

    ContenutoMazzo contenuto;
    contenuto.prova = velplat::SecretBytes::copyOf(*prova);
    for (const Json& elemento : *chiavi) {
        if (!elemento.is_object())
            continue;
        const std::optional<AmbitoChiave> ambito = ambitoDaValore(testoDa(elemento, "ambito"));
        const std::optional<QString> riferimento = testoDa(elemento, "scope_ref");
        const auto epoca = elemento.find("epoca");
        const std::optional<QByteArray> segreto = byteDa(elemento, "segreto");
        if (!ambito || !riferimento || epoca == elemento.end() || !epoca->is_number_integer() || !segreto
            || segreto->size() != kMetaByte)
            continue;
        VoceMazzo voce;
        voce.ambito = *ambito;
        voce.scopeRef = *riferimento;
        // Any integer is read; one the key ring cannot hold fails only when the ring is built.
        if (epoca->is_number_unsigned() && epoca->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            voce.epoca = std::numeric_limits<qint64>::max();
        else
            voce.epoca = epoca->get<qint64>();
        voce.segreto = velplat::SecretBytes::copyOf(*segreto);
        contenuto.voci << std::move(voce);
    }
    return contenuto;
}

QList<VoceMazzo> ContenutoMazzo::vociDi(const PortachiaviEpoche& anello)
{
    QList<VoceMazzo> voci;
    QStringList nomi = anello.caselle();
    std::sort(nomi.begin(), nomi.end());
    for (const QString& nome : nomi) {
        const qsizetype barra = nome.indexOf(QLatin1Char('|'));
        if (barra <= 0)
            continue;
        const std::optional<AmbitoChiave> ambito = ambitoDaValore(nome.left(barra));
        if (!ambito)
            continue;
        const QString riferimento = nome.mid(barra + 1);
        for (const qint64 epoca : anello.epoche(*ambito, riferimento)) {
            std::optional<velplat::SecretBytes> segreto = anello.segreto(*ambito, epoca, riferimento);
            if (!segreto)
                continue;
            voci << VoceMazzo{*ambito, riferimento, epoca, std::move(*segreto)};
        }
    }
    return voci;
}

PortachiaviEpoche ContenutoMazzo::inPortachiavi() const
{
    PortachiaviEpoche anello;
    std::set<QString> viste;
    for (const VoceMazzo& voce : voci) {
        if (!viste.insert(voce.casella()).second)
            continue;
        anello.deposita(voce.ambito, voce.epoca, voce.scopeRef, voce.segreto);
    }
    return anello;
}

QByteArray FileMazzo::inByte() const
{
    Json radice = Json::object();
    radice["formato"] = kFormatoMazzo.toStdString();
    radice["studio_id"] = studioId.toStdString();
    radice["versione"] = versione;
    radice["meta_cloud"] = b64(metaCloud);
    radice["nonce"] = b64(nonce);
    radice["cifrato"] = b64(cifrato);
    radice["scritto_ms"] = scrittoMs;
    return QByteArray::fromStdString(radice.dump());
}

std::optional<FileMazzo> FileMazzo::daByte(QByteArrayView byte)
{
    const std::optional<Json> radice = jsonDa(byte);
    if (!radice || !radice->is_object())
        return std::nullopt;
    if (testoDa(*radice, "formato") != kFormatoMazzo)
        return std::nullopt;
    const std::optional<QString> studioId = testoDa(*radice, "studio_id");
    const std::optional<qint64> versione = interoDa(*radice, "versione");
    const std::optional<QByteArray> metaCloud = byteDa(*radice, "meta_cloud");
    const std::optional<QByteArray> nonce = byteDa(*radice, "nonce");
    const std::optional<QByteArray> cifrato = byteDa(*radice, "cifrato");
    if (!studioId || studioId->isEmpty() || !versione || *versione < 1 || !metaCloud || metaCloud->size() != kMetaByte
        || !nonce || nonce->size() != kNonceByte || !cifrato || cifrato->size() < kTagByte)
        return std::nullopt;
    FileMazzo file;
    file.studioId = *studioId;
    file.versione = *versione;
    file.metaCloud = *metaCloud;
    file.nonce = *nonce;
    file.cifrato = *cifrato;
    file.scrittoMs = interoDa(*radice, "scritto_ms").value_or(0);
    return file;
}

std::optional<MetaServer> MetaServer::daRisposta(const RispostaMazzo& risposta)
{
    if (!risposta.riuscita() || !risposta.body.is_object())
        return std::nullopt;
    const Json& corpo = risposta.body;
    if (testoDa(corpo, "formato") != QStringLiteral("velmeta/1"))
        return std::nullopt;
    const std::optional<qint64> versione = interoDa(corpo, "versione");
    const std::optional<QByteArray> meta = byteDa(corpo, "meta");
    if (!versione || *versione < 1 || !meta || meta->size() != kMetaByte)
        return std::nullopt;
    MetaServer server;
    server.versione = *versione;
    server.meta = velplat::SecretBytes::copyOf(*meta);
    const auto pronta = corpo.find("prova_pronta");
    server.provaPronta = pronta != corpo.end() && pronta->is_boolean() && pronta->get<bool>();
    server.stato = testoJson(corpo, "stato");
    return server;
}

QString MetaServer::toString() const
{
    return QStringLiteral("MetaServer(v%1)").arg(versione);
}

QString nomeFileMazzo(const QString& studioId)
{
    QString nome = studioId.trimmed().toLower();
    for (QChar& c : nome) {
        const char16_t u = c.unicode();
        const bool tenuto = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!tenuto)
            c = QLatin1Char('_');
    }
    return QStringLiteral("mazzo-chiavi-") + nome + QStringLiteral(".vlskeys");
}

QCoro::Task<FileMazzo> chiudiMazzo(FonteCasuale casuale, ContenutoMazzo contenuto, std::optional<QByteArray> metaCloud,
                                   velplat::SecretBytes metaServer, qint64 scrittoMs, QString studioId,
                                   qint64 versione)
{
    FileMazzo file;
    file.studioId = studioId;
    file.versione = versione;
    file.scrittoMs = scrittoMs;
    file.metaCloud = metaCloud ? *metaCloud : casuale(kMetaByte);
    file.nonce = casuale(kNonceByte);
    const QByteArray legame = testoLegame(studioId, versione);
    LavoroAes lavoro;
    lavoro.chiave = chiaveMazzo(metaServer.view(), file.metaCloud, legame);
    lavoro.nonce = file.nonce;
    lavoro.datiAggiuntivi = legame;
    lavoro.dati = contenuto.inByte();
    const EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    file.cifrato = esito.uscita + esito.tag;
    co_return file;
}

QCoro::Task<ContenutoMazzo> apriMazzo(FileMazzo file, velplat::SecretBytes metaServer)
{
    const QByteArray legame = testoLegame(file.studioId, file.versione);
    if (file.cifrato.size() < kTagByte)
        throw MazzoIlleggibile(QStringLiteral("non_si_apre"));
    LavoroAes lavoro;
    lavoro.chiave = chiaveMazzo(metaServer.view(), file.metaCloud, legame);
    lavoro.nonce = file.nonce;
    lavoro.datiAggiuntivi = legame;
    lavoro.dati = file.cifrato.left(file.cifrato.size() - kTagByte);
    lavoro.tag = file.cifrato.right(kTagByte);
    EsitoAes esito;
    try {
        esito = co_await eseguiAes(std::move(lavoro));
    } catch (const velplat::CryptoError&) {
        // A nonce of the wrong length cannot come from a parsed file, but a hand-made one could.
        throw MazzoIlleggibile(QStringLiteral("non_si_apre"));
    }
    if (!esito.ok)
        throw MazzoIlleggibile(QStringLiteral("non_si_apre"));
    co_return ContenutoMazzo::daByte(esito.uscita);
}

QCoro::Task<QString> improntaProva(velplat::SecretBytes prova)
{
    co_return QString::fromLatin1(velplat::sha256(prova.view()).toHex());
}

} // namespace vl
