#include "vl_studio/core/vault/allinea_chiave.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace vl {

namespace {

void aggiungiUnaVolta(QStringList& insieme, const QString& codice)
{
    if (!codice.isEmpty() && !insieme.contains(codice))
        insieme.append(codice);
}

} // namespace

DecisioneChiave decidiChiave(const QList<LetturaChiave>& letture, const QStringList& precedentiSalvati,
                             const std::optional<QString>& codiceAttuale, const RispostaCustodia& risposta)
{
    std::vector<FileChiaveBackup> files;
    for (const LetturaChiave& l : letture) {
        if (l.leggibile && l.file)
            files.push_back(*l.file);
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const FileChiaveBackup& a, const FileChiaveBackup& b) { return a.scrittoMs > b.scrittoMs; });

    const bool serverConta = risposta.raggiunto && risposta.ok && risposta.custodia.has_value();
    const bool attualePieno = codiceAttuale && !codiceAttuale->isEmpty();

    DecisioneChiave d;
    if (serverConta) {
        d.codice = risposta.custodia->codice;
        d.vaultStudioId = risposta.custodia->vaultStudioId;
    } else if (!files.empty()) {
        d.codice = files.front().codice;
        d.vaultStudioId = files.front().vaultStudioId;
    } else if (attualePieno) {
        d.codice = *codiceAttuale;
    }

    QStringList altri;
    if (attualePieno)
        aggiungiUnaVolta(altri, *codiceAttuale);
    for (const QString& c : precedentiSalvati)
        aggiungiUnaVolta(altri, c);
    for (const FileChiaveBackup& f : files) {
        aggiungiUnaVolta(altri, f.codice);
        for (const QString& c : f.precedenti)
            aggiungiUnaVolta(altri, c);
    }
    if (d.codice)
        altri.removeAll(*d.codice);
    d.precedenti = altri;
    d.procedi = risposta.raggiunto || !files.empty();
    d.deposita = risposta.raggiunto && risposta.ok && !risposta.custodia.has_value();
    return d;
}

QString chiaveVerificataSu(const QString& posto)
{
    return QString::fromLatin1(kPrefissoChiaveVerificata) + posto;
}

QCoro::Task<std::optional<QDateTime>> chiaveVerificataIl(velplat::SecureStore& archivio, QString posto)
{
    const std::optional<QString> testo = co_await archivio.read(chiaveVerificataSu(posto));
    if (!testo || testo->isEmpty())
        co_return std::nullopt;
    bool ok = false;
    const qint64 ms = testo->toLongLong(&ok);
    if (!ok)
        co_return std::nullopt;
    co_return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

AllineaChiave::AllineaChiave(velplat::SecureStore& archivio, DepositoStatoBackup& codici, CustodiaCodice& custodia,
                             HttpCustodiaServer server, QList<std::shared_ptr<PortaChiaveCloud>> posti,
                             DipendenzeAllineaChiave dipendenze)
    : m_archivio(archivio)
    , m_codici(codici)
    , m_custodia(custodia)
    , m_server(std::move(server))
    , m_posti(std::move(posti))
    , m_dip(std::move(dipendenze))
{
}

qint64 AllineaChiave::adesso() const
{
    return m_dip.adessoMs ? m_dip.adessoMs() : QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<bool> AllineaChiave::allinea()
{
    const std::optional<QString> codiceAttuale = co_await m_codici.codiceDiRecupero();
    const RispostaCustodia risposta = co_await m_server.leggi();

    const QList<std::shared_ptr<PortaChiaveCloud>> posti = m_posti;
    QList<LetturaChiave> letture;
    for (const std::shared_ptr<PortaChiaveCloud>& posto : posti) {
        LetturaChiave lettura = LetturaChiave::illeggibile();
        try {
            lettura = co_await posto->leggi();
        } catch (...) {
            // A place that cannot be read is neither trusted nor written.
        }
        letture.append(lettura);
    }

    const QStringList salvati = co_await m_codici.codiciDiPrima();
    const DecisioneChiave decisione = decidiChiave(letture, salvati, codiceAttuale, risposta);
    if (!decisione.procedi) {
        qInfo() << "[backup] chiave non allineata: né custodia né file di chiave";
        co_return false;
    }

    QList<int> bersagli;
    for (int i = 0; i < posti.size(); ++i) {
        if (!letture[i].leggibile)
            continue;
        const bool acceso = co_await m_dip.accesa(posti[i]->id());
        if (acceso)
            bersagli.append(i);
    }
    if (!decisione.codice && !decisione.deposita && bersagli.isEmpty())
        co_return true;

    QString codice;
    if (decisione.codice) {
        codice = *decisione.codice;
    } else {
        const VlsbakCodiceRecupero generato = co_await m_custodia.codice();
        codice = generato.testo();
    }
    QString studioId;
    if (decisione.vaultStudioId)
        studioId = *decisione.vaultStudioId;
    else
        studioId = co_await m_dip.idStudio();
    QStringList altri;
    for (const QString& c : decisione.precedenti)
        aggiungiUnaVolta(altri, c);

    if (decisione.deposita) {
        CustodiaRemota deposito;
        deposito.codice = codice;
        deposito.vaultStudioId = studioId;
        const RispostaCustodia esito = co_await m_server.deposita(deposito);
        if (!esito.raggiunto) {
            qInfo() << "[backup] chiave non allineata: deposito senza risposta";
            co_return false;
        }
        if (esito.custodia && esito.custodia->codice != codice) {
            // The back end already held another code: it stays the vault's code.
            aggiungiUnaVolta(altri, codice);
            codice = esito.custodia->codice;
            studioId = esito.custodia->vaultStudioId;
        }
    }
    altri.removeAll(codice);

    const std::optional<QString> salvato = co_await m_codici.codiceDiRecupero();
    if (salvato.value_or(QString()) != codice)
        co_await m_codici.scriviCodiceDiRecupero(codice);
    co_await m_codici.aggiungiCodiciDiPrima(altri);
    const QString studioAttuale = co_await m_dip.idStudio();
    if (studioAttuale != studioId)
        co_await m_dip.scriviIdStudio(studioId);

    FileChiaveBackup file;
    file.codice = codice;
    file.vaultStudioId = studioId;
    file.precedenti = co_await m_codici.codiciDiPrima();
    file.scrittoMs = adesso();
    for (int i : std::as_const(bersagli)) {
        const std::shared_ptr<PortaChiaveCloud> posto = posti[i];
        const LetturaChiave prima = letture[i];
        co_await scriviEVerifica(posto, prima, file);
    }
    co_return true;
}

QCoro::Task<> AllineaChiave::scriviEVerifica(std::shared_ptr<PortaChiaveCloud> posto, LetturaChiave prima,
                                            FileChiaveBackup nuovo)
{
    const QString segno = chiaveVerificataSu(posto->id());
    bool verificato = false;
    if (prima.file && prima.file->ugualeA(nuovo)) {
        verificato = true;
    } else {
        try {
            co_await posto->scrivi(nuovo);
            const LetturaChiave riletta = co_await posto->leggi();
            verificato = riletta.file && riletta.file->ugualeA(nuovo);
        } catch (...) {
            verificato = false;
        }
    }
    if (!verificato) {
        qWarning().noquote() << "[backup] file di chiave non verificato su" << posto->id();
        co_await m_archivio.remove(segno);
        co_return;
    }
    const QString ora = QString::number(adesso());
    co_await m_archivio.write(segno, ora);
}

} // namespace vl
