#include "vl_studio/core/vault/deposito_mazzo.h"

#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/riga_roster.h"

#include <QDebug>

#include <set>
#include <typeinfo>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

struct LuogoRaggiunto {
    std::shared_ptr<PortaFileCloud> luogo;
    std::optional<FileMazzo> mazzo;
};

bool contieneTutte(const ContenutoMazzo& contenuto, const QList<VoceMazzo>& correnti)
{
    std::set<QString> presenti;
    for (const VoceMazzo& voce : contenuto.voci)
        presenti.insert(voce.casella());
    for (const VoceMazzo& voce : correnti) {
        if (!presenti.count(voce.casella()))
            return false;
    }
    return true;
}

} // namespace

QString nomeDi(EsitoDepositoMazzo esito)
{
    switch (esito) {
    case EsitoDepositoMazzo::nessunCloud: return QStringLiteral("EsitoDepositoMazzo.nessunCloud");
    case EsitoDepositoMazzo::nessunaChiave: return QStringLiteral("EsitoDepositoMazzo.nessunaChiave");
    case EsitoDepositoMazzo::nienteMeta: return QStringLiteral("EsitoDepositoMazzo.nienteMeta");
    case EsitoDepositoMazzo::giaFresco: return QStringLiteral("EsitoDepositoMazzo.giaFresco");
    case EsitoDepositoMazzo::scritto: return QStringLiteral("EsitoDepositoMazzo.scritto");
    case EsitoDepositoMazzo::nonScritto: break;
    }
    return QStringLiteral("EsitoDepositoMazzo.nonScritto");
}

HttpTrasportoMazzo::HttpTrasportoMazzo(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<RispostaMazzo> HttpTrasportoMazzo::meta(QString deviceId)
{
    Json corpo = Json::object();
    corpo["device_id"] = deviceId.toStdString();
    const QString metodo = QStringLiteral("POST");
    const QString percorso = QStringLiteral("/relay/keys/meta");
    co_return co_await invia(metodo, percorso, std::move(corpo));
}

QCoro::Task<RispostaMazzo> HttpTrasportoMazzo::salvaProva(QString deviceId, QString improntaProva, qint64 versione)
{
    Json corpo = Json::object();
    corpo["device_id"] = deviceId.toStdString();
    corpo["versione"] = versione;
    corpo["prova_hash"] = improntaProva.toStdString();
    const QString metodo = QStringLiteral("PUT");
    const QString percorso = QStringLiteral("/relay/keys/meta/prova");
    co_return co_await invia(metodo, percorso, std::move(corpo));
}

QCoro::Task<RispostaMazzo> HttpTrasportoMazzo::invia(QString metodo, QString percorso, Json corpo)
{
    RispostaMazzo risposta = co_await chiediAlRelay(m_client, metodo, percorso, {}, std::move(corpo));
    if (!risposta.risposto || risposta.status >= 500) {
        risposta.body = Json{{"error", "rete_non_disponibile"}};
        if (!risposta.risposto)
            risposta.status = 0;
    }
    co_return risposta;
}

DepositoMazzo::DepositoMazzo(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoMazzo> trasporto,
                             FonteDeviceId deviceId, QString studioId, FonteAnello anello, OrologioMs orologio,
                             FonteCasuale casuale)
    : m_luoghi(std::move(luoghi))
    , m_trasporto(std::move(trasporto))
    , m_deviceId(std::move(deviceId))
    , m_studioId(std::move(studioId))
    , m_anello(std::move(anello))
    , m_orologio(orologio ? std::move(orologio) : OrologioMs(&orologioDiSistema))
    , m_casuale(casuale ? std::move(casuale) : fonteCasualeSicura())
{
}

QCoro::Task<EsitoDepositoMazzo> DepositoMazzo::aggiorna()
{
    const QString nome = nomeFileMazzo(m_studioId);
    QList<LuogoRaggiunto> raggiunti;
    for (const std::shared_ptr<PortaFileCloud>& luogo : m_luoghi) {
        const LetturaFileCloud lettura = co_await luogo->leggiFile(nome);
        if (!lettura.leggibile)
            continue;
        LuogoRaggiunto raggiunto{luogo, std::nullopt};
        if (lettura.byte)
            raggiunto.mazzo = FileMazzo::daByte(*lettura.byte);
        raggiunti << std::move(raggiunto);
    }
    if (raggiunti.isEmpty())
        co_return EsitoDepositoMazzo::nessunCloud;

    const std::shared_ptr<PortachiaviEpoche> anello = co_await m_anello();
    QList<VoceMazzo> correnti;
    if (anello)
        correnti = ContenutoMazzo::vociDi(*anello);
    if (correnti.isEmpty())
        co_return EsitoDepositoMazzo::nessunaChiave;

    const QString deviceId = co_await m_deviceId();
    const RispostaMazzo rispostaMeta = co_await m_trasporto->meta(deviceId);
    const std::optional<MetaServer> meta = MetaServer::daRisposta(rispostaMeta);
    if (!meta || meta->stato != QStringLiteral("active"))
        co_return EsitoDepositoMazzo::nienteMeta;

    bool tuttiFreschi = true;
    std::optional<ContenutoMazzo> primo;
    std::optional<FileMazzo> filePrimo;
    for (const LuogoRaggiunto& raggiunto : raggiunti) {
        if (!raggiunto.mazzo || raggiunto.mazzo->studioId != m_studioId
            || raggiunto.mazzo->versione != meta->versione) {
            tuttiFreschi = false;
            continue;
        }
        std::optional<ContenutoMazzo> aperto;
        try {
            aperto = co_await apriMazzo(*raggiunto.mazzo, meta->meta);
        } catch (const MazzoIlleggibile&) {
            tuttiFreschi = false;
            continue;
        }
        if (!contieneTutte(*aperto, correnti))
            tuttiFreschi = false;
        if (!primo) {
            primo = std::move(aperto);
            filePrimo = raggiunto.mazzo;
        }
    }
    if (primo && tuttiFreschi && meta->provaPronta)
        co_return EsitoDepositoMazzo::giaFresco;

    ContenutoMazzo nuovo;
    nuovo.prova = primo ? primo->prova : velplat::SecretBytes::copyOf(m_casuale(32));
    nuovo.voci = correnti;
    if (primo) {
        std::set<QString> caselle;
        for (const VoceMazzo& voce : correnti)
            caselle.insert(voce.casella());
        for (const VoceMazzo& voce : primo->voci) {
            if (caselle.insert(voce.casella()).second)
                nuovo.voci << voce;
        }
    }
    std::optional<QByteArray> metaCloud;
    if (filePrimo)
        metaCloud = filePrimo->metaCloud;
    const velplat::SecretBytes prova = nuovo.prova;
    const FileMazzo sigillato = co_await chiudiMazzo(m_casuale, std::move(nuovo), metaCloud, meta->meta, m_orologio(),
                                                     m_studioId, meta->versione);
    const QByteArray byte = sigillato.inByte();

    int scritti = 0;
    for (const LuogoRaggiunto& raggiunto : raggiunti) {
        try {
            co_await raggiunto.luogo->scriviFile(nome, byte);
            ++scritti;
        } catch (const std::exception& guasto) {
            qWarning().noquote() << "[mazzo_cloud] scrittura su " + raggiunto.luogo->id() + ": "
                    + QString::fromLatin1(typeid(guasto).name());
        }
    }
    if (scritti == 0)
        co_return EsitoDepositoMazzo::nonScritto;
    if (primo && meta->provaPronta)
        co_return EsitoDepositoMazzo::scritto;
    const QString impronta = co_await improntaProva(prova);
    const RispostaMazzo salvata = co_await m_trasporto->salvaProva(deviceId, impronta, meta->versione);
    co_return salvata.riuscita() ? EsitoDepositoMazzo::scritto : EsitoDepositoMazzo::nonScritto;
}

} // namespace vl
