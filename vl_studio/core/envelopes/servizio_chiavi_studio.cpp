#include "vl_studio/core/envelopes/servizio_chiavi_studio.h"

#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/envelopes/sigilli.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString studioNonVuoto(const QString& studioId)
{
    const QString studio = studioId.trimmed();
    if (studio.isEmpty())
        throw ChiaviChiuseException(MotivoChiaviChiuse::rareveDconosciuto);
    return studio;
}

std::optional<qint64> epocaDi(const Json& oggetto)
{
    const auto it = oggetto.find("epoca");
    if (it == oggetto.end() || !it->is_number())
        return std::nullopt;
    const double valore = it->get<double>();
    if (valore < 0)
        return std::nullopt;
    return it->is_number_integer() ? it->get<qint64>() : qint64(valore);
}

const Json& campo(const Json& oggetto, const char* chiave)
{
    static const Json kNulla;
    const auto it = oggetto.find(chiave);
    return it == oggetto.end() ? kNulla : *it;
}

} // namespace

std::optional<InvolucroRitirato> InvolucroRitirato::daJson(const Json& valore)
{
    if (!valore.is_object())
        return std::nullopt;
    const auto ambito = ambitoDaValore(testoJson(valore, "scope").trimmed());
    const auto epoca = epocaDi(valore);
    InvolucroRitirato involucro;
    involucro.wrapped = testoJson(valore, "wrapped").trimmed();
    involucro.riferimento = testoJson(valore, "scope_ref").trimmed();
    involucro.deviceId = testoJson(valore, "device_id").trimmed();
    if (!ambito || !epoca || involucro.wrapped.isEmpty() || involucro.riferimento.isEmpty())
        return std::nullopt;
    involucro.ambito = *ambito;
    involucro.epoca = *epoca;
    return involucro;
}

QList<InvolucroRitirato> InvolucroRitirato::elencoDaJson(const Json& valore)
{
    QList<InvolucroRitirato> elenco;
    if (!valore.is_array())
        return elenco;
    for (const auto& voce : valore) {
        if (auto involucro = daJson(voce))
            elenco << *involucro;
    }
    return elenco;
}

QString InvolucroNonAperto::toString() const
{
    return QStringLiteral("InvolucroNonAperto(%1|%2, epoca %3: %4)").arg(testoDi(ambito), riferimento).arg(epoca).arg(motivo);
}

std::optional<EpocaDichiarata> EpocaDichiarata::daJson(const Json& valore)
{
    if (!valore.is_object())
        return std::nullopt;
    const auto epoca = epocaDi(valore);
    if (!epoca)
        return std::nullopt;
    return EpocaDichiarata{*epoca};
}

QList<EpocaDichiarata> EpocaDichiarata::elencoDaJson(const Json& valore)
{
    QList<EpocaDichiarata> elenco;
    if (!valore.is_array())
        return elenco;
    for (const auto& voce : valore) {
        if (auto epoca = daJson(voce))
            elenco << *epoca;
    }
    return elenco;
}

ServizioChiaviStudio::ServizioChiaviStudio(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi)
    : m_trasporto(std::move(client))
    , m_portachiavi(portachiavi)
{
}

QCoro::Task<QString> ServizioChiaviStudio::deviceIdLocale(QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    const auto io = co_await identitaOppureChiusa<ChiaviChiuseException>(m_portachiavi);
    co_return io->deviceId(studio);
}

QCoro::Task<DestinatarioSigillo> ServizioChiaviStudio::me(QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    const auto io = co_await identitaOppureChiusa<ChiaviChiuseException>(m_portachiavi);
    const ChiaviPubblicheDispositivo& chiavi = io->chiaviPubbliche();
    co_return DestinatarioSigillo{io->deviceId(studio), chiavi.ikPub(), chiavi.ekPub(), chiavi.ekSig()};
}

QCoro::Task<DestinatariAttivi> ServizioChiaviStudio::destinatariAttivi(QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    const QString mio = co_await deviceIdLocale(studio);
    const RispostaChiavi risposta = co_await m_trasporto.destinatari(mio);
    if (!risposta.riuscita())
        rifiutoChiavi(risposta);
    DestinatariAttivi attivi;
    for (const DestinatarioSigillo& destinatario : DestinatarioSigillo::elencoDaJson(campo(risposta.body, "destinatari"))) {
        if (destinatario.verifica(studio))
            attivi.buoni << destinatario;
        else
            attivi.scartati << destinatario.deviceId;
    }
    co_return attivi;
}

QCoro::Task<EsitoDeposito> ServizioChiaviStudio::deposita(AmbitoChiave ambito, QList<DestinatarioSigillo> destinatari,
                                                          qint64 epoca, QString riferimento,
                                                          velplat::SecretBytes segreto, QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    if (destinatari.isEmpty())
        throw ChiaviChiuseException(MotivoChiaviChiuse::rosterSenzaChiaviPubbliche);
    const QString mio = co_await deviceIdLocale(studio);

    Json wraps = Json::array();
    for (const DestinatarioSigillo& destinatario : destinatari) {
        if (!destinatario.verifica(studio))
            continue;
        const QString wrapped = co_await sigillaVersoDispositivo(ambito, destinatario.deviceId, destinatario.ekPub,
                                                                 epoca, riferimento, segreto);
        wraps.push_back(Json{{"device_id", destinatario.deviceId.toStdString()}, {"wrapped", wrapped.toStdString()}});
    }
    EsitoDeposito esito;
    if (wraps.empty())
        co_return esito;

    Json corpo = Json::object();
    corpo["from_device"] = mio.toStdString();
    corpo["scope"] = testoDi(ambito).toStdString();
    corpo["scope_ref"] = riferimento.toStdString();
    corpo["epoca"] = epoca;
    corpo["wraps"] = std::move(wraps);
    const RispostaChiavi risposta = co_await m_trasporto.deposita(std::move(corpo));
    if (!risposta.riuscita())
        rifiutoChiavi(risposta);
    const Json& depositati = campo(risposta.body, "depositati");
    if (depositati.is_array()) {
        for (const auto& voce : depositati) {
            if (voce.is_object())
                esito.depositati << testoJson(voce, "device_id");
        }
    }
    co_return esito;
}

QCoro::Task<EsitoConio> ServizioChiaviStudio::coniaEDeposita(QList<DestinatarioSigillo> destinatari, qint64 epoca,
                                                             QString riferimentoConversazione, QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    const DestinatarioSigillo io = co_await me(studio);
    bool presente = false;
    for (const DestinatarioSigillo& destinatario : destinatari)
        presente = presente || destinatario.deviceId.trimmed() == io.deviceId;
    if (!presente)
        destinatari << io;
    velplat::SecretBytes segreto = coniaSegretoDiStudio();
    co_await deposita(AmbitoChiave::conv, destinatari, epoca, riferimentoConversazione, segreto, studio);
    co_return EsitoConio{std::move(segreto)};
}

QCoro::Task<QString> ServizioChiaviStudio::apriDentro(InvolucroRitirato involucro,
                                                      std::shared_ptr<IdentitaDispositivo> io, QString mio,
                                                      std::shared_ptr<PortachiaviEpoche> anello)
{
    if (!involucro.deviceId.isEmpty() && involucro.deviceId != mio)
        co_return QStringLiteral("involucro_di_un_altro");
    QString motivo;
    try {
        if (epocaDiUnSigillo(involucro.wrapped) != involucro.epoca)
            co_return QStringLiteral("epoca_dei_byte_diversa");
        if (ambitoDiUnSigillo(involucro.wrapped) != involucro.ambito)
            co_return QStringLiteral("ambito_dei_byte_diverso");
        const velplat::SecretBytes segreto = co_await apriVersoDispositivo(
            io, involucro.ambito, mio, involucro.epoca, involucro.riferimento, involucro.wrapped);
        anello->deposita(involucro.ambito, involucro.epoca, involucro.riferimento, segreto);
    } catch (const SigilloNonValido& guasto) {
        motivo = guasto.codice();
    }
    co_return motivo;
}

QCoro::Task<EsitoRitiro> ServizioChiaviStudio::ritira(QString studioId, std::shared_ptr<PortachiaviEpoche> dentro)
{
    const QString studio = studioNonVuoto(studioId);
    const auto io = co_await identitaOppureChiusa<ChiaviChiuseException>(m_portachiavi);
    const QString mio = io->deviceId(studio);
    const RispostaChiavi risposta = co_await m_trasporto.ritira(mio);
    if (!risposta.riuscita())
        rifiutoChiavi(risposta);

    EsitoRitiro esito;
    esito.portachiavi = dentro ? dentro : std::make_shared<PortachiaviEpoche>();
    const Json& corrente = campo(risposta.body, "epoca_corrente");
    if (corrente.is_number())
        esito.epocaCorrente = corrente.is_number_integer() ? corrente.get<qint64>() : qint64(corrente.get<double>());
    QList<qint64> dichiarate;
    for (const EpocaDichiarata& epoca : EpocaDichiarata::elencoDaJson(campo(risposta.body, "epoche")))
        dichiarate << epoca.epoca;

    for (const InvolucroRitirato& involucro : InvolucroRitirato::elencoDaJson(campo(risposta.body, "wraps"))) {
        const QString motivo = co_await apriDentro(involucro, io, mio, esito.portachiavi);
        if (!motivo.isEmpty())
            esito.nonAperti << InvolucroNonAperto{involucro.ambito, involucro.riferimento, involucro.epoca, motivo};
    }
    esito.epocheMancanti = esito.portachiavi->epocheMancanti(dichiarate, studio);
    co_return esito;
}

} // namespace vl
