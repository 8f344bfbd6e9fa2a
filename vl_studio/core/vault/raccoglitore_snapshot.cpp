#include "vl_studio/core/vault/raccoglitore_snapshot.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"
#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/local_store/deposito_nel_backup.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const QStringList kCartelleDiLavoro{QStringLiteral("_outbox"), QStringLiteral("_outbox_copia"),
                                    QStringLiteral("_migrations"), QStringLiteral(".trash")};

void aggiungiMancanza(QStringList& mancanze, const QString& codice)
{
    if (!mancanze.contains(codice))
        mancanze.append(codice);
}

// The part after the last separator of either kind.
QString nomeDelFile(const QString& percorso)
{
    const qsizetype ultimo = std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return percorso.mid(ultimo + 1);
}

std::unique_ptr<MediaByteSource> apriFile(const std::shared_ptr<const IoMediaFileSystem>& fs, const QString& percorso)
{
    return fs->openRead(percorso);
}

} // namespace

bool percorsoVoceSicuro(const QString& percorso)
{
    if (percorso.isEmpty() || percorso.startsWith(QLatin1Char('/')) || percorso.contains(QLatin1Char('\\'))
        || percorso.contains(QChar(u'\0')))
        return false;
    if (percorso.size() >= 2 && percorso.at(1) == QLatin1Char(':') && percorso.at(0).isLetter())
        return false;
    for (const QString& parte : percorso.split(QLatin1Char('/'))) {
        if (parte.isEmpty() || parte == QStringLiteral(".") || parte == QStringLiteral(".."))
            return false;
    }
    return true;
}

std::optional<QString> chiaveCacheDaMeta(const Json& meta)
{
    if (meta.is_object() && meta.contains("chiave_cache_media") && meta.at("chiave_cache_media").is_string())
        return QString::fromStdString(meta.at("chiave_cache_media").get<std::string>());
    return std::nullopt;
}

QStringList chiaviEreditateDaMeta(const Json& meta)
{
    QStringList chiavi;
    if (!meta.is_object() || !meta.contains("chiavi_cache_ereditate") || !meta.at("chiavi_cache_ereditate").is_array())
        return chiavi;
    for (const Json& v : meta.at("chiavi_cache_ereditate")) {
        if (v.is_string())
            chiavi.append(QString::fromStdString(v.get<std::string>()));
    }
    return chiavi;
}

QMap<QString, qint64> riepilogoDaMeta(const Json& meta)
{
    QMap<QString, qint64> riepilogo;
    if (!meta.is_object() || !meta.contains("riepilogo") || !meta.at("riepilogo").is_object())
        return riepilogo;
    for (const auto& [chiave, v] : meta.at("riepilogo").items())
        riepilogo.insert(QString::fromStdString(chiave), v.is_number_integer() ? v.get<qint64>() : 0);
    return riepilogo;
}

QSet<QString> ContenutoSnapshot::nomiMediaInclusi() const
{
    QSet<QString> nomi;
    for (const std::shared_ptr<VlsbakVoce>& voce : voci) {
        const QString percorso = voce->percorso();
        if (percorso.startsWith(kPrefissoMedia))
            nomi.insert(percorso.mid(kPrefissoMedia.size()));
    }
    return nomi;
}

RaccoltaProgettiDesign::RaccoltaProgettiDesign(RadiceProgetti radice, std::shared_ptr<const IoMediaFileSystem> fileSystem)
    : m_radice(std::move(radice))
    , m_fileSystem(std::move(fileSystem))
{
}

QCoro::Task<QList<FileProgettoDesign>> RaccoltaProgettiDesign::elenca() const
{
    const std::shared_ptr<const IoMediaFileSystem> fs = m_fileSystem;
    QList<FileProgettoDesign> elenco;
    try {
        const std::optional<QString> radice = co_await m_radice();
        if (!radice || radice->isEmpty())
            co_return elenco;
        const QStringList percorsi = co_await fs->listFilesDeep(*radice);
        const bool conSeparatore = radice->endsWith(QLatin1Char('/')) || radice->endsWith(QLatin1Char('\\'));
        for (const QString& percorso : percorsi) {
            if (!percorso.startsWith(*radice))
                continue;
            qsizetype inizio = radice->size();
            if (!conSeparatore) {
                if (percorso.size() <= inizio || (percorso.at(inizio) != QLatin1Char('/') && percorso.at(inizio) != QLatin1Char('\\')))
                    continue;
                ++inizio;
            }
            const QString resto = percorso.mid(inizio);
            if (resto.isEmpty())
                continue;
            static const QRegularExpression separatori(QStringLiteral("[/\\\\]"));
            const QStringList parti = resto.split(separatori);
            if (std::any_of(parti.cbegin(), parti.cend(), [](const QString& p) { return kCartelleDiLavoro.contains(p); }))
                continue;
            const QString relativo = parti.join(QLatin1Char('/'));
            if (!percorsoVoceSicuro(kPrefissoProgetti + relativo)) {
                qWarning() << "[progetti nel backup] file con un nome non ammesso, lasciato fuori";
                continue;
            }
            FileProgettoDesign file;
            file.relativo = relativo;
            file.percorso = percorso;
            elenco.append(file);
        }
        // Lengths and times in one trip to a worker: one stat per file.
        auto leggiDati = [elenco]() {
            QList<FileProgettoDesign> completi = elenco;
            for (FileProgettoDesign& f : completi) {
                const QFileInfo info(f.percorso);
                if (!info.exists())
                    throw std::runtime_error("file di progetto sparito durante l'elenco");
                f.byte = info.size();
                f.modificatoMs = info.lastModified().toMSecsSinceEpoch();
            }
            return completi;
        };
        QList<FileProgettoDesign> completi = co_await velplat::runOnWorker(std::move(leggiDati));
        co_return completi;
    } catch (...) {
        qWarning().noquote() << "[progetti nel backup] elenco non riuscito: " + velplat::exceptionText(std::current_exception());
    }
    co_return QList<FileProgettoDesign>();
}

QCoro::Task<std::vector<std::shared_ptr<VlsbakVoce>>> RaccoltaProgettiDesign::voci(QMap<QString, QString> base) const
{
    const std::shared_ptr<const IoMediaFileSystem> fs = m_fileSystem;
    const QList<FileProgettoDesign> files = co_await elenca();
    std::vector<std::shared_ptr<VlsbakVoce>> voci;
    for (const FileProgettoDesign& f : files) {
        const QString impronta = QString::number(f.byte) + QLatin1Char(':') + QString::number(f.modificatoMs);
        const QString percorso = kPrefissoProgetti + f.relativo;
        if (base.value(percorso) == impronta)
            continue;
        Json meta = Json::object();
        meta["byte"] = f.byte;
        meta["impronta"] = impronta.toStdString();
        const QString pieno = f.percorso;
        voci.push_back(std::make_shared<VlsbakVoceAFlusso>(percorso, f.byte, meta,
                                                            [fs, pieno]() { return apriFile(fs, pieno); }));
    }
    co_return voci;
}

QCoro::Task<ContenutoSnapshot> RaccoglitoreSnapshot::raccogli(bool incrementale, QSet<QString> mediaBase,
                                                             QMap<QString, QString> progettiBase) const
{
    // Copies: the collector may be dropped by its owner while this runs.
    const std::shared_ptr<MediaCache> cacheMedia = cache;
    const std::shared_ptr<const IoMediaFileSystem> fs = fileSystem;
    const std::shared_ptr<DepositoLocale> deposito = depositoLocale;
    const std::shared_ptr<const RaccoltaProgettiDesign> raccoltaProgetti = progetti;
    const std::optional<Json> prefs = impostazioni;
    const Json risalitaJson = risalita.comeJson();
    const EsportaIndice esporta = esportazione;

    ContenutoSnapshot contenuto;
    QStringList& mancanze = contenuto.mancanze;

    if (esporta)
        contenuto.esportazione = co_await esporta();

    std::optional<QString> chiaveMadre;
    try {
        if (!cacheMedia)
            throw std::runtime_error("nessuna cache");
        chiaveMadre = co_await cacheMedia->chiaveMadreDaSalvare();
    } catch (...) {
        aggiungiMancanza(mancanze, QStringLiteral("chiave_madre_non_letta"));
    }
    QStringList ereditate;
    try {
        if (!cacheMedia)
            throw std::runtime_error("nessuna cache");
        ereditate = co_await cacheMedia->chiaviEreditate();
    } catch (...) {
        aggiungiMancanza(mancanze, QStringLiteral("chiavi_ereditate_non_lette"));
    }

    Json chiaviCache = Json::object();
    if (chiaveMadre)
        chiaviCache["chiave_cache_media"] = chiaveMadre->toStdString();
    if (!ereditate.isEmpty()) {
        Json lista = Json::array();
        for (const QString& k : std::as_const(ereditate))
            lista.push_back(k.toStdString());
        chiaviCache["chiavi_cache_ereditate"] = lista;
    }

    const EsportazioneEsito& esito = contenuto.esportazione;
    if (esito.motivo == EsportazioneMotivo::disponibile && esito.corpo) {
        Json riepilogo = Json::object();
        for (auto it = esito.riepilogo.cbegin(); it != esito.riepilogo.cend(); ++it)
            riepilogo[it.key().toStdString()] = it.value();
        Json meta = Json::object();
        meta["generato_ms"] = esito.generatoMs.value_or(0);
        meta["riepilogo"] = riepilogo;
        for (const auto& [k, v] : chiaviCache.items())
            meta[k] = v;
        contenuto.voci.push_back(std::make_shared<VlsbakVoceInMemoria>(kVoceIndice, *esito.corpo, meta));
    } else {
        Json assente = Json::object();
        assente["indice_assente"] = true;
        assente["motivo"] = nomeValore(esito.motivo).toStdString();
        assente["dettaglio"] = esito.dettaglio ? Json(esito.dettaglio->toStdString()) : Json(nullptr);
        contenuto.voci.push_back(VlsbakVoceInMemoria::json(kVoceIndiceAssente, assente, chiaviCache));
    }

    QStringList fileMedia;
    try {
        if (!cacheMedia)
            throw std::runtime_error("nessuna cache");
        fileMedia = co_await cacheMedia->entryPaths();
    } catch (...) {
        aggiungiMancanza(mancanze, QStringLiteral("cache_non_aperta"));
    }
    for (const QString& file : std::as_const(fileMedia)) {
        const QString nome = nomeDelFile(file);
        if (incrementale && mediaBase.contains(nome))
            continue;
        const QString percorso = kPrefissoMedia + nome;
        if (!percorsoVoceSicuro(percorso))
            continue;
        const qint64 lunghezza = co_await fs->length(file);
        Json meta = Json::object();
        meta["byte"] = lunghezza;
        contenuto.voci.push_back(std::make_shared<VlsbakVoceAFlusso>(percorso, lunghezza, meta,
                                                                     [fs, file]() { return apriFile(fs, file); }));
    }

    if (prefs)
        contenuto.voci.push_back(VlsbakVoceInMemoria::json(kVoceImpostazioni, *prefs));
    contenuto.voci.push_back(VlsbakVoceInMemoria::json(kVoceRisalita, risalitaJson));

    if (deposito) {
        try {
            std::optional<VoceDeposito> voce = co_await raccogliDeposito(*deposito);
            if (voce)
                contenuto.voci.push_back(std::make_shared<VlsbakVoceInMemoria>(voce->percorso, voce->byte, voce->meta));
        } catch (...) {
            aggiungiMancanza(mancanze, QStringLiteral("deposito_non_aperto"));
        }
    }

    if (raccoltaProgetti) {
        const QMap<QString, QString> base = incrementale ? progettiBase : QMap<QString, QString>();
        std::vector<std::shared_ptr<VlsbakVoce>> voci = co_await raccoltaProgetti->voci(base);
        for (std::shared_ptr<VlsbakVoce>& v : voci)
            contenuto.voci.push_back(std::move(v));
    }

    if (!mancanze.isEmpty())
        qWarning().noquote() << "backup: raccolto senza " + mancanze.join(QStringLiteral(", "));
    co_return contenuto;
}

QCoro::Task<std::vector<std::shared_ptr<VlsbakVoce>>>
mediaDaRiportare(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                 QList<std::shared_ptr<BackupTarget>> destinazioni, QSet<QString> presenti, SnapshotMio mio)
{
    QList<velplat::SecretBytes> chiavi{chiave};
    chiavi.append(precedenti);
    std::vector<std::shared_ptr<VlsbakVoce>> riportati;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        try {
            const BackupTargetStato stato = co_await d->disponibilita();
            if (stato.motivo != BackupTargetMotivo::disponibile)
                continue;
            const QList<SnapshotRemoto> elenco = co_await d->elenca();
            QList<SnapshotRemoto> propri;
            for (const SnapshotRemoto& s : elenco) {
                if (mio(s))
                    propri.append(s);
            }
            std::stable_sort(propri.begin(), propri.end(),
                             [](const SnapshotRemoto& a, const SnapshotRemoto& b) { return a.serie > b.serie; });
            for (const SnapshotRemoto& s : std::as_const(propri)) {
                std::optional<VlsbakApertura> aperta;
                try {
                    const VlsbakPrendi prendi = [d](QString nome) { return d->prendi(std::move(nome)); };
                    aperta = co_await vlsbakApriConLeChiavi(chiavi, prendi, s.nome);
                } catch (...) {
                    continue;
                }
                for (const QString& percorso : aperta->percorsi()) {
                    if (!percorso.startsWith(kPrefissoMedia) || !percorsoVoceSicuro(percorso))
                        continue;
                    const QString nome = percorso.mid(kPrefissoMedia.size());
                    if (presenti.contains(nome))
                        continue;
                    try {
                        VlsbakVoceLetta letta = co_await aperta->leggiVoce(percorso);
                        riportati.push_back(std::make_shared<VlsbakVoceInMemoria>(percorso, letta.byte, letta.meta));
                        presenti.insert(nome);
                    } catch (...) {
                        // An entry that cannot be read stays behind; the others go on.
                    }
                }
            }
        } catch (...) {
            // A destination that fails is skipped as a whole.
        }
    }
    co_return riportati;
}

} // namespace vl
