#include "vl_studio/core/envelopes/sessione_buste.h"

#include "vl_studio/core/devices/chiavi_eccezioni.h"

namespace vl {

SessioneBuste::SessioneBuste(std::shared_ptr<ApiClient> client, velplat::SecureStore& scrigno)
    : m_portachiavi(scrigno)
    , m_chiavi(client, m_portachiavi)
    , m_buste(client, m_anello, m_portachiavi)
{
}

QCoro::Task<QString> SessioneBuste::deviceId(QString studioId)
{
    return m_chiavi.deviceIdLocale(std::move(studioId));
}

QCoro::Task<QList<RigaDaBusta>> SessioneBuste::apriLotto(QList<BustaInArrivo> buste, QString studioId)
{
    return m_buste.leggi(std::move(buste), std::move(studioId));
}

QCoro::Task<QList<RigaDaBusta>> SessioneBuste::ricevi(QString studioId, OpzioniRicevi opzioni)
{
    return m_buste.ritiraEApri(opzioni.dopoSeq, std::move(studioId), std::move(opzioni.studioOspitante));
}

QCoro::Task<qint64> SessioneBuste::conferma(qint64 finoA, QString studioId, QString studioOspitante)
{
    return m_buste.conferma(finoA, std::move(studioId), std::move(studioOspitante));
}

QCoro::Task<EsitoPreparazione> SessioneBuste::apri(QString studioId)
{
    const EsitoRitiro ritiro = co_await m_chiavi.ritira(studioId, m_anello);
    m_epocaCorrente = ritiro.epocaCorrente;
    co_return EsitoPreparazione{};
}

QCoro::Task<qint64> SessioneBuste::chiaveDiConversazione(QString convRef, QString studioId)
{
    const QString riferimento = convRef.trimmed();
    if (riferimento.isEmpty())
        throw ChiaviChiuseException(MotivoChiaviChiuse::rareveDconosciuto);
    if (m_epocaCorrente < 0)
        co_await apri(studioId);
    const qint64 epoca = m_epocaCorrente;
    if (epoca < 0)
        throw ChiaviChiuseException(MotivoChiaviChiuse::chiaviNonPronte);
    if (m_anello->segreto(AmbitoChiave::conv, epoca, riferimento))
        co_return epoca;
    std::shared_ptr<TurnoAsincrono>& posto = m_turniConio[riferimento + QLatin1Char('|') + QString::number(epoca)];
    if (!posto)
        posto = std::make_shared<TurnoAsincrono>();
    const std::shared_ptr<TurnoAsincrono> turno = posto;
    co_await turno->prendi();
    TurnoPreso preso(*turno);
    // The send that held the turn before may have minted the key meanwhile.
    if (!m_anello->segreto(AmbitoChiave::conv, epoca, riferimento)) {
        const DestinatariAttivi attivi = co_await m_chiavi.destinatariAttivi(studioId);
        const EsitoConio conio = co_await m_chiavi.coniaEDeposita(attivi.buoni, epoca, riferimento, studioId);
        m_anello->deposita(AmbitoChiave::conv, epoca, riferimento, conio.segreto);
    }
    co_return epoca;
}

QCoro::Task<EsitoScrittura> SessioneBuste::manda(QStringList blobRefs, QString idMessaggioCliente,
                                                 nlohmann::ordered_json contenuto, QString convRef,
                                                 GenereBusta genere, QString studioId)
{
    const qint64 epoca = co_await chiaveDiConversazione(convRef, studioId);
    co_return co_await m_buste.scrivi(std::move(blobRefs), std::move(idMessaggioCliente), std::move(contenuto),
                                      std::move(convRef), epoca, genere, std::move(studioId));
}

QCoro::Task<QString> SessioneBuste::nomeDiConversazioneCliente(QList<RigaDaBusta> righe, QString studioId,
                                                               QList<nlohmann::ordered_json> righeMessaggi,
                                                               QString chiaveCliente)
{
    if (const auto noto = m_rubrica.convRefDi(chiaveCliente))
        co_return *noto;
    if (righe.isEmpty()) {
        bool fallito = false;
        try {
            righe = co_await m_buste.ritiraEApri(0, studioId, QString());
        } catch (const std::exception&) {
            fallito = true;
        }
        if (fallito)
            co_return QString();
    }
    co_return m_rubrica.impara(righe, righeMessaggi, chiaveCliente).convRef;
}

QCoro::Task<EsitoRiWrap> SessioneBuste::riWrappaVersoAttivi(QString studioId)
{
    const DestinatariAttivi attivi = co_await m_chiavi.destinatariAttivi(studioId);
    if (attivi.buoni.isEmpty())
        co_return EsitoRiWrap{};
    QStringList caselle = m_anello->caselle();
    caselle.sort();
    for (const QString& casella : std::as_const(caselle)) {
        const qsizetype barra = casella.indexOf(QLatin1Char('|'));
        const QString testoAmbito = casella.left(barra).trimmed().toLower();
        const auto ambito = ambitoDaValore(testoAmbito);
        if (barra < 0 || !ambito)
            continue;
        const QString riferimento = casella.mid(barra + 1);
        const QList<qint64> epoche = m_anello->epoche(*ambito, riferimento);
        for (const qint64 epoca : epoche) {
            const auto segreto = m_anello->segreto(*ambito, epoca, riferimento);
            if (!segreto)
                continue;
            co_await m_chiavi.deposita(*ambito, attivi.buoni, epoca, riferimento, *segreto, studioId);
        }
    }
    co_return EsitoRiWrap{};
}

void SessioneBuste::chiudi()
{
    // The services share this ring: empty it in place.
    *m_anello = PortachiaviEpoche();
    m_rubrica.svuota();
    m_epocaCorrente = -1;
    m_turniConio.clear();
}

} // namespace vl
