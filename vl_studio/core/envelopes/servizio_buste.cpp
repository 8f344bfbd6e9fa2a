#include "vl_studio/core/envelopes/servizio_buste.h"

#include "vl_studio/core/envelopes/buste_eccezioni.h"
#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/envelopes/sigilli.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"

#include <algorithm>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

RigaDaBusta rigaDi(const BustaInArrivo& busta, qint64 epoca)
{
    RigaDaBusta riga;
    riga.idBusta = busta.idBusta;
    riga.seq = busta.seq;
    riga.convRef = busta.convRef;
    riga.dispositivoMittente = busta.dispositivoMittente;
    riga.idMessaggioCliente = busta.idMessaggioCliente;
    riga.epoca = epoca;
    riga.genere = busta.genere;
    riga.creataIl = busta.creataIl;
    return riga;
}

RigaDaBusta chiusa(const BustaInArrivo& busta, qint64 epoca, QString motivo)
{
    RigaDaBusta riga = rigaDi(busta, epoca);
    riga.aperta = false;
    riga.motivo = std::move(motivo);
    return riga;
}

// The relay itself only passes on what a client wrote: text and media. Service envelopes come
// from the studio's own devices, so one claiming to be the relay's is not trusted.
bool genereDelRelay(GenereBusta genere)
{
    return genere == GenereBusta::testo || genere == GenereBusta::media;
}

} // namespace

ServizioBuste::ServizioBuste(std::shared_ptr<ApiClient> client, std::shared_ptr<PortachiaviEpoche> anello,
                             PortachiaviDispositivo& portachiavi)
    : m_trasporto(std::move(client))
    , m_anello(std::move(anello))
    , m_portachiavi(portachiavi)
{
}

QCoro::Task<QString> ServizioBuste::deviceId(QString studioId)
{
    const QString studio = studioId.trimmed();
    if (studio.isEmpty())
        throw ChiaviChiuseException(MotivoChiaviChiuse::rareveDconosciuto);
    const auto io = co_await identitaOppureChiusa<ChiaviChiuseException>(m_portachiavi);
    co_return io->deviceId(studio);
}

QCoro::Task<QList<RigaDaBusta>> ServizioBuste::ritiraEApri(qint64 dopoSeq, QString studioId,
                                                          QString studioOspitante)
{
    const QString mio = co_await deviceId(studioId);
    const RispostaBuste risposta = co_await m_trasporto.ritira(mio, dopoSeq, studioOspitante);
    if (!risposta.riuscita())
        rifiutoBuste(risposta);
    const auto it = risposta.body.find("buste");
    QList<BustaInArrivo> buste;
    if (it != risposta.body.end())
        buste = BustaInArrivo::elencoDaJson(*it);
    co_return co_await leggi(std::move(buste), studioId);
}

QCoro::Task<QList<RigaDaBusta>> ServizioBuste::leggi(QList<BustaInArrivo> buste, QString studioId)
{
    std::stable_sort(buste.begin(), buste.end(),
                     [](const BustaInArrivo& a, const BustaInArrivo& b) { return a.seq < b.seq; });
    QList<RigaDaBusta> righe;
    righe.reserve(buste.size());
    for (const BustaInArrivo& busta : buste) {
        RigaDaBusta riga = co_await apri(busta, studioId);
        righe << std::move(riga);
    }
    co_return righe;
}

QCoro::Task<ServizioBuste::ChiaveOMotivo> ServizioBuste::chiaveDallInvolucro(BustaInArrivo busta, qint64 epoca,
                                                                            QString studioId)
{
    ChiaveOMotivo esito;
    try {
        if (magicDiUnSigillo(busta.involucro) != u"VELWRAP1")
            esito.motivo = QStringLiteral("involucro_non_wrap");
        else if (ambitoDiUnSigillo(busta.involucro) != AmbitoChiave::conv)
            esito.motivo = QStringLiteral("ambito_dell_involucro_diverso");
        else if (epocaDiUnSigillo(busta.involucro) != epoca)
            esito.motivo = QStringLiteral("epoca_dell_involucro_diversa");
    } catch (const SigilloNonValido& guasto) {
        esito.motivo = QStringLiteral("involucro_") + guasto.codice();
    }
    if (!esito.motivo.isEmpty())
        co_return esito;

    std::shared_ptr<IdentitaDispositivo> io;
    try {
        io = co_await m_portachiavi.identita();
    } catch (const SecureKeyUnavailableException&) {
        io.reset();
    }
    const QString mio = io ? io->deviceId(studioId.trimmed()) : QString();
    if (mio.isEmpty()) {
        esito.motivo = QStringLiteral("dispositivo_senza_identita");
        co_return esito;
    }
    try {
        velplat::SecretBytes chiave =
            co_await apriVersoDispositivo(io, AmbitoChiave::conv, mio, epoca, busta.idBusta, busta.involucro);
        esito.chiave = std::move(chiave);
    } catch (const SigilloNonValido& guasto) {
        esito.motivo = guasto.codice();
    }
    co_return esito;
}

QCoro::Task<RigaDaBusta> ServizioBuste::apri(BustaInArrivo busta, QString studioId)
{
    if (busta.dalRelay() && !genereDelRelay(busta.genere)) {
        qWarning().noquote() << QStringLiteral("[buste] busta del relay di genere non ammesso, non aperta: %1 seq %2 %3")
                                    .arg(busta.idBusta)
                                    .arg(busta.seq)
                                    .arg(nomeDi(busta.genere));
        co_return chiusa(busta, busta.epoca, QStringLiteral("genere_del_relay_non_ammesso"));
    }
    QString magic;
    qint64 epoca = busta.epoca;
    std::optional<QString> intestazioneRotta;
    try {
        magic = magicDiUnSigillo(busta.cifrato);
        if (magic == u"VELEPOC1")
            epoca = epocaDiUnSigillo(busta.cifrato);
    } catch (const SigilloNonValido& guasto) {
        intestazioneRotta = guasto.codice();
    }
    if (intestazioneRotta)
        co_return chiusa(busta, busta.epoca, *intestazioneRotta);
    if (magic != u"VELEPOC1")
        co_return chiusa(busta, busta.epoca, QStringLiteral("magic_non_epoca"));
    if (epoca != busta.epoca)
        co_return chiusa(busta, epoca, QStringLiteral("epoca_dei_byte_diversa"));

    std::optional<velplat::SecretBytes> chiaveConversazione;
    if (busta.haInvolucro()) {
        ChiaveOMotivo dallInvolucro = co_await chiaveDallInvolucro(busta, epoca, studioId);
        if (!dallInvolucro.chiave)
            co_return chiusa(busta, epoca, dallInvolucro.motivo);
        chiaveConversazione = std::move(dallInvolucro.chiave);
    } else if (busta.dalRelay()) {
        co_return chiusa(busta, epoca, QStringLiteral("involucro_del_relay_assente"));
    } else {
        chiaveConversazione = m_anello->segreto(AmbitoChiave::conv, epoca, busta.convRef);
        if (!chiaveConversazione)
            co_return chiusa(busta, epoca, QStringLiteral("chiave_epoca_mancante"));
    }

    QByteArray chiaro;
    std::optional<QString> sigilloRotto;
    try {
        velplat::SecretBytes chiaveMessaggio =
            co_await derivaChiaveMessaggio(std::move(*chiaveConversazione), busta.convRef, epoca);
        chiaro = co_await apriConChiaveDiEpoca(std::move(chiaveMessaggio), busta.convRef, busta.cifrato);
    } catch (const SigilloNonValido& guasto) {
        sigilloRotto = guasto.codice();
    }
    if (sigilloRotto)
        co_return chiusa(busta, epoca, *sigilloRotto);

    // The JSON reader refuses invalid UTF-8, so a bad byte sequence is unreadable, not repaired.
    Json contenuto = Json::parse(chiaro.constBegin(), chiaro.constEnd(), nullptr, false);
    chiaro.fill('\0');
    if (!contenuto.is_object())
        co_return chiusa(busta, epoca, QStringLiteral("contenuto_non_leggibile"));
    RigaDaBusta riga = rigaDi(busta, epoca);
    riga.aperta = true;
    riga.contenuto = std::move(contenuto);
    co_return riga;
}

QCoro::Task<qint64> ServizioBuste::conferma(qint64 finoA, QString studioId, QString studioOspitante)
{
    const QString mio = co_await deviceId(studioId);
    const RispostaBuste risposta = co_await m_trasporto.conferma(mio, finoA, studioOspitante);
    if (!risposta.riuscita())
        rifiutoBuste(risposta);
    const auto it = risposta.body.find("cursore");
    if (it != risposta.body.end() && it->is_number())
        co_return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
    co_return finoA;
}

QCoro::Task<EsitoScrittura> ServizioBuste::scrivi(QStringList blobRefs, QString idMessaggioCliente, Json contenuto,
                                                  QString convRef, qint64 epoca, GenereBusta genere,
                                                  QString studioId)
{
    if (!contenuto.is_object() || contenuto.empty())
        throw BustaChiusaException(MotivoBustaChiusa::contenutoVuoto);
    const QString riferimento = convRef.trimmed();
    std::optional<velplat::SecretBytes> segreto;
    if (epoca >= 0)
        segreto = m_anello->segreto(AmbitoChiave::conv, epoca, riferimento);
    if (!segreto)
        throw BustaChiusaException(MotivoBustaChiusa::chiaveEpocaMancante,
                                   QStringLiteral("conv=%1 epoca=%2").arg(riferimento).arg(epoca));

    velplat::SecretBytes chiaveMessaggio = co_await derivaChiaveMessaggio(std::move(*segreto), riferimento, epoca);
    const std::string chiaro = contenuto.dump();
    QByteArray payload(chiaro.data(), qsizetype(chiaro.size()));
    const QString sigillo = co_await sigillaConChiaveDiEpoca(std::move(payload), std::move(chiaveMessaggio),
                                                             riferimento, epoca);
    const qsizetype lunghezza = daBase64(sigillo).value_or(QByteArray()).size();
    if (lunghezza > kTettoCifrato)
        throw BustaChiusaException(MotivoBustaChiusa::cifratoTroppoGrande,
                                   QStringLiteral("%1 byte, tetto %2").arg(lunghezza).arg(kTettoCifrato));

    QString idCliente = idMessaggioCliente.trimmed();
    if (idCliente.isEmpty())
        idCliente = coniaClientMsgId();
    const QString mio = co_await deviceId(studioId);

    Json corpo = Json::object();
    corpo["from_device"] = mio.toStdString();
    corpo["conv_ref"] = riferimento.toStdString();
    corpo["client_msg_id"] = idCliente.toStdString();
    corpo["epoca"] = epoca;
    corpo["kind"] = codiceDi(genere);
    corpo["ciphertext"] = sigillo.toStdString();
    if (!blobRefs.isEmpty()) {
        Json refs = Json::array();
        for (const QString& ref : std::as_const(blobRefs))
            refs.push_back(ref.toStdString());
        corpo["blob_refs"] = std::move(refs);
    }
    const RispostaBuste risposta = co_await m_trasporto.accoda(std::move(corpo));
    if (!risposta.riuscita())
        rifiutoBuste(risposta);
    co_return EsitoScrittura{testoJson(risposta.body, "env_id")};
}

QString ServizioBuste::coniaClientMsgId()
{
    const velplat::SecretBytes segreto = coniaSegretoDiStudio();
    return QString::fromLatin1(segreto.view().first(16).toByteArray().toHex());
}

} // namespace vl
