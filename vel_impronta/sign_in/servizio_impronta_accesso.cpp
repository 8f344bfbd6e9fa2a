#include "vel_impronta/sign_in/servizio_impronta_accesso.h"

#include "vel_impronta/sign_in/errore_impronta.h"
#include "vel_impronta/sign_in/impostazioni_impronta.h"

#include "platform/async/exception_text.h"
#include "platform/crypto/ed25519_key_pair.h"
#include "platform/crypto/secret_bytes.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace velimp {

namespace {

using Json = nlohmann::ordered_json;

void logga(const char* cosa, const std::exception_ptr& failure)
{
    qWarning().noquote() << "[impronta]" << cosa << velplat::exceptionText(failure);
}

// The pair of a stored seed; the decoded bytes are wiped once the pair holds its own copy.
velplat::Ed25519KeyPair coppiaDelSeme(const QString& seme)
{
    QByteArray bytes = QByteArray::fromBase64(seme.toLatin1());
    const velplat::SecretBytes segreto = velplat::SecretBytes::copyOf(bytes);
    bytes.fill('\0');
    return velplat::Ed25519KeyPair::fromSeed(segreto.view());
}

QString base64(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toBase64());
}

} // namespace

ServizioImprontaAccesso::ServizioImprontaAccesso(std::shared_ptr<ArchivioChiaveImpronta> archivio,
                                                 std::shared_ptr<PortaImpronta> porta, Orologio orologio,
                                                 QObject* parent)
    : QObject(parent)
    , m_archivio(std::move(archivio))
    , m_porta(std::move(porta))
    , m_orologio(std::move(orologio))
{
}

qint64 ServizioImprontaAccesso::adesso() const
{
    return m_orologio ? m_orologio() : QDateTime::currentMSecsSinceEpoch();
}

void ServizioImprontaAccesso::metti(QList<ChiaveImpronta> chiavi)
{
    m_chiavi = std::move(chiavi);
    Q_EMIT cambiato();
}

QCoro::Task<QList<ChiaveImpronta>> ServizioImprontaAccesso::carica()
{
    if (m_caricato)
        co_return QList<ChiaveImpronta>(m_chiavi);
    const QPointer<ServizioImprontaAccesso> vivo(this);
    const std::shared_ptr<ArchivioChiaveImpronta> archivio = m_archivio;
    QList<ChiaveImpronta> letti;
    std::exception_ptr failure;
    try {
        const std::optional<QString> testo = co_await archivio->leggi();
        letti = daTesto(testo);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo)
        co_return letti;
    if (failure)
        logga("elenco non letto:", failure);
    ordinaChiavi(letti);
    m_caricato = true;
    metti(letti);
    co_return QList<ChiaveImpronta>(m_chiavi);
}

QCoro::Task<> ServizioImprontaAccesso::salva(QList<ChiaveImpronta> chiavi)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    const std::shared_ptr<ArchivioChiaveImpronta> archivio = m_archivio;
    ordinaChiavi(chiavi);
    // An empty list leaves no entry behind rather than an empty text.
    if (chiavi.isEmpty()) {
        co_await archivio->cancella();
    } else {
        const QString testo = inTesto(chiavi);
        co_await archivio->scrivi(testo);
    }
    if (vivo)
        metti(std::move(chiavi));
}

QCoro::Task<> ServizioImprontaAccesso::salvaSenzaErrori(QList<ChiaveImpronta> chiavi)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    std::exception_ptr failure;
    try {
        co_await salva(chiavi);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !vivo)
        co_return;
    // The person sees the change now; the archive catches up at the next store.
    ordinaChiavi(chiavi);
    metti(std::move(chiavi));
    logga("elenco non salvato:", failure);
}

QCoro::Task<> ServizioImprontaAccesso::allinea(ArgomentiAllinea argomenti)
{
    if (m_allineamentoInCorso)
        co_return;
    m_allineamentoInCorso = true;
    const QPointer<ServizioImprontaAccesso> vivo(this);
    std::exception_ptr failure;
    try {
        co_await allineaPassi(std::move(argomenti));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo)
        co_return;
    m_allineamentoInCorso = false;
    if (failure)
        logga("allineamento non riuscito:", failure);
}

QCoro::Task<> ServizioImprontaAccesso::allineaPassi(ArgomentiAllinea a)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    co_await carica();
    if (!vivo)
        co_return;
    if (!a.attivo) {
        // Named first: GCC 12 destroys a conditional's temporary twice inside co_await.
        const QString token = a.sessioneAdmin ? a.token : QString();
        if (!m_chiavi.isEmpty())
            co_await togliTutti(token, a.email, a.studioId);
        co_return;
    }
    if (!a.sessioneAdmin || a.token.isEmpty() || a.email.isEmpty()) {
        m_daRiprovare.clear();
        co_return;
    }
    const QString account = chiaveAccount(a.studioId, a.email);
    if (m_rifiutati.contains(account) || m_daRiprovare.contains(account))
        co_return;

    QList<ChiaveImpronta> chiavi = m_chiavi;
    const auto stessa = std::find_if(chiavi.begin(), chiavi.end(), [&a](const ChiaveImpronta& chiave) {
        return chiave.stessoAccount(a.studioId, a.email);
    });
    if (stessa != chiavi.end()) {
        // Refresh, no request: the stored spelling of e-mail and studio id stays.
        if (!a.nome.isEmpty())
            stessa->nome = a.nome;
        stessa->tipo = a.tipo;
        stessa->usatoAt = adesso();
        co_await salva(std::move(chiavi));
        co_return;
    }

    const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
    const std::shared_ptr<PortaImpronta> porta = m_porta;
    QString keyId;
    std::optional<QString> rifiuto;
    try {
        const QString publicKey = base64(coppia.publicKey());
        keyId = co_await porta->registra(publicKey, a.token);
    } catch (const ErroreImpronta& errore) {
        rifiuto = errore.codice();
    }
    if (!vivo)
        co_return;
    if (rifiuto) {
        if (*rifiuto == QStringLiteral("impronta_non_per_super_admin"))
            m_rifiutati.insert(account);
        else if (*rifiuto == QStringLiteral("prova_richiesta") || *rifiuto == QStringLiteral("password_errata"))
            m_daRiprovare.insert(account);
        qInfo().noquote() << "[impronta] chiave non registrata:" << *rifiuto;
        co_return;
    }
    ChiaveImpronta nuova;
    nuova.keyId = keyId;
    nuova.seme = base64(coppia.seed().view());
    nuova.email = a.email;
    nuova.studioId = a.studioId;
    nuova.nome = a.nome;
    nuova.tipo = a.tipo;
    nuova.usatoAt = adesso();
    chiavi = m_chiavi;
    chiavi.prepend(std::move(nuova));
    ordinaChiavi(chiavi);
    while (chiavi.size() > kMassimoAccountRicordati)
        chiavi.removeLast();
    co_await salva(std::move(chiavi));
}

QCoro::Task<> ServizioImprontaAccesso::togliTutti(QString token, QString email, QString studioId)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    if (!token.isEmpty()) {
        // Only the signed-in account's keys can be removed on the back end; the others have
        // no session here and are only forgotten on this device.
        const std::shared_ptr<PortaImpronta> porta = m_porta;
        const QList<ChiaveImpronta> chiavi = m_chiavi;
        for (const ChiaveImpronta& chiave : chiavi) {
            if (!chiave.stessoAccount(studioId, email))
                continue;
            std::exception_ptr failure;
            try {
                co_await porta->togli(chiave.keyId, token);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                logga("chiave non tolta dal server:", failure);
        }
        if (!vivo)
            co_return;
    }
    QList<ChiaveImpronta> nessuna;
    co_await salva(std::move(nessuna));
}

QCoro::Task<EsitoEntraImpronta> ServizioImprontaAccesso::entra(QString keyId, Conferma conferma, Accedi accedi)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    const QList<ChiaveImpronta> chiavi = co_await carica();
    auto trovata = std::find_if(chiavi.cbegin(), chiavi.cend(),
                                [&keyId](const ChiaveImpronta& chiave) { return chiave.keyId == keyId; });
    if (!vivo || trovata == chiavi.cend())
        co_return EsitoEntraImpronta::chiaveTolta;
    const ChiaveImpronta chiave = *trovata;

    if (!conferma)
        co_return EsitoEntraImpronta::annullato;
    const bool confermato = co_await conferma();
    if (!vivo)
        co_return EsitoEntraImpronta::errore;
    if (!confermato)
        co_return EsitoEntraImpronta::annullato;

    const std::shared_ptr<PortaImpronta> porta = m_porta;
    const Preferenze preferenze = m_preferenze;
    std::optional<QString> codice;
    std::exception_ptr altro;
    bool dentro = false;
    try {
        const QString sfida = co_await porta->sfida(keyId);
        const velplat::Ed25519KeyPair coppia = coppiaDelSeme(chiave.seme);
        const QString etichetta = etichettaProtocolloImpronta(preferenze ? &preferenze() : nullptr);
        const QByteArray testo = testoDaFirmareImpronta(etichetta, keyId, sfida);
        const QString firma = base64(coppia.sign(testo));
        const Json risposta = co_await porta->entra(keyId, sfida, firma);
        if (!vivo)
            co_return EsitoEntraImpronta::errore;
        dentro = co_await accedi(risposta);
    } catch (const ErroreImpronta& errore) {
        codice = errore.codice();
    } catch (...) {
        altro = std::current_exception();
    }
    if (!vivo)
        co_return EsitoEntraImpronta::errore;

    if (codice) {
        if (*codice != QStringLiteral("key_unknown") && *codice != QStringLiteral("impronta_non_per_super_admin")) {
            qInfo().noquote() << "[impronta] entra rifiutato:" << *codice;
            co_return EsitoEntraImpronta::errore;
        }
        QList<ChiaveImpronta> restanti = m_chiavi;
        restanti.removeIf([&keyId](const ChiaveImpronta& c) { return c.keyId == keyId; });
        co_await salvaSenzaErrori(std::move(restanti));
        co_return EsitoEntraImpronta::chiaveTolta;
    }
    if (altro) {
        logga("entra non riuscito:", altro);
        co_return EsitoEntraImpronta::errore;
    }
    if (!dentro)
        co_return EsitoEntraImpronta::errore;

    QList<ChiaveImpronta> aggiornate = m_chiavi;
    for (ChiaveImpronta& c : aggiornate) {
        if (c.keyId == keyId)
            c.usatoAt = adesso();
    }
    co_await salvaSenzaErrori(std::move(aggiornate));
    co_return EsitoEntraImpronta::entrato;
}

QCoro::Task<> ServizioImprontaAccesso::dimentica(QString keyId)
{
    const QPointer<ServizioImprontaAccesso> vivo(this);
    co_await carica();
    if (!vivo)
        co_return;
    QList<ChiaveImpronta> restanti = m_chiavi;
    restanti.removeIf([&keyId](const ChiaveImpronta& c) { return c.keyId == keyId; });
    co_await salvaSenzaErrori(std::move(restanti));
}

} // namespace velimp

#include "moc_servizio_impronta_accesso.cpp"
