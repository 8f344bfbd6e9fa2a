#include "vl_studio/core/vault/servizio_backup.h"

#include "platform/async/exception_text.h"
#include "platform/files/file_error.h"
#include "vl_studio/core/local_store/oblio_cliente.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace vl {

namespace {

// The head of the container followed by the chunk file, as one stream.
class FlussoTestaPoiFile final : public MediaByteSource {
public:
    FlussoTestaPoiFile(QByteArray testa, std::unique_ptr<MediaByteSource> resto)
        : m_testa(std::move(testa))
        , m_resto(std::move(resto))
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_chiuso)
            co_return std::nullopt;
        if (!m_testaData) {
            m_testaData = true;
            if (!m_testa.isEmpty()) {
                QByteArray testa = m_testa;
                co_return testa;
            }
        }
        std::optional<QByteArray> pezzo = co_await m_resto->next();
        co_return pezzo;
    }
    void cancel() override
    {
        m_chiuso = true;
        m_resto->cancel();
    }

private:
    QByteArray m_testa;
    std::unique_ptr<MediaByteSource> m_resto;
    bool m_testaData = false;
    bool m_chiuso = false;
};

void segnala(const std::function<void(PassoBackup)>& progresso, PassoBackup passo)
{
    if (progresso)
        progresso(passo);
}

// The next series of this device: above the stored highest and above every own snapshot a
// destination lists, stored as used before it is answered.
QCoro::Task<qint64> riservaSerie(velplat::SecureStore* archivio, QList<std::shared_ptr<BackupTarget>> destinazioni,
                                 QString mioId)
{
    ArchivioStatoBackup stato(*archivio);
    const StatoBackup attuale = co_await stato.leggiRigoroso();
    qint64 massimo = attuale.serieAlta;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        try {
            const BackupTargetStato disponibile = co_await d->disponibilita();
            if (disponibile.motivo != BackupTargetMotivo::disponibile)
                continue;
            const QList<SnapshotRemoto> elenco = co_await d->elenca();
            for (const SnapshotRemoto& s : elenco) {
                if (s.dispositivo == mioId)
                    massimo = std::max(massimo, s.serie);
            }
        } catch (...) {
            // The stored highest still bounds the number; a silent destination adds nothing.
        }
    }
    const qint64 serie = massimo + 1;
    ModificheStato riservata;
    riservata.serieAlta = serie;
    const StatoBackup nuovo = attuale.copiaCon(riservata);
    co_await stato.scrivi(nuovo);
    co_return serie;
}

} // namespace

UscitaSnapshotSuFile::UscitaSnapshotSuFile()
    : m_fs(std::make_shared<IoMediaFileSystem>())
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vel-backup-XXXXXX"));
    if (!dir.isValid())
        throw velplat::FileError(QStringLiteral("mkdtemp"), QDir::tempPath(), dir.errorString());
    dir.setAutoRemove(false);
    m_cartella = dir.path();
    m_file = QDir(m_cartella).filePath(QStringLiteral("snapshot.parziale"));
    m_scrittura = std::make_unique<QFile>(m_file);
    if (!m_scrittura->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString motivo = m_scrittura->errorString();
        m_scrittura.reset();
        QDir(m_cartella).removeRecursively();
        throw velplat::FileError(QStringLiteral("open"), m_file, motivo);
    }
}

UscitaSnapshotSuFile::~UscitaSnapshotSuFile()
{
    butta();
}

void UscitaSnapshotSuFile::aggiungi(QByteArrayView byte)
{
    if (!m_scrittura)
        throw std::logic_error("uscita dello snapshot già chiusa");
    if (m_scrittura->write(byte.data(), byte.size()) != byte.size())
        throw velplat::FileError(QStringLiteral("write"), m_file, m_scrittura->errorString());
    m_byteScritti += byte.size();
}

void UscitaSnapshotSuFile::chiudi()
{
    if (!m_scrittura)
        return;
    const bool ok = m_scrittura->flush();
    const QString motivo = m_scrittura->errorString();
    m_scrittura->close();
    m_scrittura.reset();
    if (!ok)
        throw velplat::FileError(QStringLiteral("flush"), m_file, motivo);
}

std::unique_ptr<MediaByteSource> UscitaSnapshotSuFile::leggi() const
{
    if (m_scrittura)
        throw std::logic_error("uscita dello snapshot non ancora chiusa");
    return m_fs->openRead(m_file);
}

void UscitaSnapshotSuFile::butta()
{
    if (m_scrittura) {
        m_scrittura->close();
        m_scrittura.reset();
    }
    if (!m_cartella.isEmpty() && QDir(m_cartella).exists() && !QDir(m_cartella).removeRecursively())
        qWarning() << "[backup] temporaneo non tolto: la cartella resta";
}

std::unique_ptr<UscitaSnapshotSuFile> nuovaUscitaSnapshot()
{
    return std::make_unique<UscitaSnapshotSuFile>();
}

ServizioBackup::ServizioBackup(std::shared_ptr<const RaccoglitoreSnapshot> raccoglitore, BackupDeposito deposito,
                               DepositoStatoBackup& codici, velplat::SecureStore& archivio, QByteArray idStudio,
                               QByteArray idDispositivo, VlsbakCasuale casuale, NuovaUscita nuovaUscita)
    : m_raccoglitore(std::move(raccoglitore))
    , m_deposito(std::move(deposito))
    , m_codici(codici)
    , m_archivio(archivio)
    , m_stato(archivio)
    , m_idStudio(std::move(idStudio))
    , m_idDispositivo(std::move(idDispositivo))
    , m_casuale(std::move(casuale))
    , m_nuovaUscita(std::move(nuovaUscita))
{
}

bool ServizioBackup::mio(const SnapshotRemoto& snapshot) const
{
    return snapshot.dispositivo == esadecimaleId(m_idDispositivo);
}

QCoro::Task<QByteArray> ServizioBackup::saltDelloStudio()
{
    const std::optional<QString> salvato = co_await m_archivio.read(QString::fromLatin1(kChiaveSaltVault));
    if (salvato && !salvato->isEmpty())
        co_return QByteArray::fromBase64(salvato->toLatin1());
    const QByteArray salt = m_casuale(kVlsbakLunghezzaSalt);
    co_await m_archivio.write(QString::fromLatin1(kChiaveSaltVault), QString::fromLatin1(salt.toBase64()));
    co_return salt;
}

QCoro::Task<VlsbakFirmatarioEd25519> ServizioBackup::firmatario()
{
    const std::optional<QString> salvato = co_await m_archivio.read(QString::fromLatin1(kChiaveSemeFirma));
    if (salvato && !salvato->isEmpty()) {
        const QByteArray seme = QByteArray::fromBase64(salvato->toLatin1());
        if (seme.size() != 32)
            throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("il seme Ed25519 deve essere 32 byte"));
        co_return VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(seme));
    }
    VlsbakFirmatarioEd25519 nuovo = VlsbakFirmatarioEd25519::nuova(m_casuale);
    const QByteArray seme = nuovo.seme().view().toByteArray();
    co_await m_archivio.write(QString::fromLatin1(kChiaveSemeFirma), QString::fromLatin1(seme.toBase64()));
    co_return nuovo;
}

QCoro::Task<qint64> ServizioBackup::ultimoCompletoSeq()
{
    const QList<ElencoDestinazione> elenchi = co_await m_deposito.elencaTutte();
    for (const ElencoDestinazione& elenco : elenchi) {
        qint64 massimo = 0;
        for (const SnapshotRemoto& s : elenco.snapshot) {
            if (s.serieBase == 0 && mio(s))
                massimo = std::max(massimo, s.serie);
        }
        if (massimo > 0)
            co_return massimo;
    }
    co_return 0;
}

QCoro::Task<std::optional<BaseSnapshot>> ServizioBackup::giaNellaBase(qint64 serie, velplat::SecretBytes chiave)
{
    const QList<std::shared_ptr<BackupTarget>> destinazioni = m_deposito.destinazioni();
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        try {
            const BackupTargetStato stato = co_await d->disponibilita();
            if (stato.motivo != BackupTargetMotivo::disponibile)
                continue;
            const QList<SnapshotRemoto> elenco = co_await d->elenca();
            const auto trovato = std::find_if(elenco.cbegin(), elenco.cend(), [this, serie](const SnapshotRemoto& s) {
                return s.serie == serie && mio(s);
            });
            if (trovato == elenco.cend())
                continue;
            const QString nome = trovato->nome;
            std::shared_ptr<VlsbakFonte> fonte = co_await d->prendi(nome);
            const VlsbakApertura aperta = co_await vlsbakApri(chiave, fonte);
            BaseSnapshot base;
            for (const QString& percorso : aperta.percorsi()) {
                if (percorso.startsWith(kPrefissoMedia)) {
                    base.media.insert(percorso.mid(kPrefissoMedia.size()));
                } else if (percorso.startsWith(kPrefissoProgetti)) {
                    const nlohmann::ordered_json meta = aperta.metaDi(percorso);
                    if (meta.is_object() && meta.contains("impronta") && meta.at("impronta").is_string())
                        base.progetti.insert(percorso, QString::fromStdString(meta.at("impronta").get<std::string>()));
                }
            }
            co_return base;
        } catch (...) {
            // The next destination may still hold the base.
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QStringList> ServizioBackup::pota(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti)
{
    const QString mioId = esadecimaleId(m_idDispositivo);
    SnapshotMio filtro = [mioId](const SnapshotRemoto& s) { return s.dispositivo == mioId; };
    QStringList cancellati = co_await potaDestinazioni(m_deposito.destinazioni(), chiave, precedenti, filtro);
    co_return cancellati;
}

QCoro::Task<EsitoBackup> ServizioBackup::esegui(QDateTime ora, std::function<void(PassoBackup)> progresso,
                                                QString codice, CondizioniDispositivo condizioni)
{
    EsitoBackup esito;
    const StatoBackup stato = co_await m_stato.leggi();
    esito.decisione = decidiSnapshot(ora, condizioni, stato.ultimoCompleto());
    if (esito.decisione.tipo == TipoSnapshot::nessuno)
        co_return esito;
    segnala(progresso, PassoBackup::raccolgo);

    const QByteArray salt = co_await saltDelloStudio();
    const velplat::SecretBytes chiave = co_await vlsbakChiaveBackup(codice, salt);
    QList<velplat::SecretBytes> precedenti;
    const QStringList codiciDiPrima = co_await m_codici.codiciDiPrima();
    for (const QString& vecchio : codiciDiPrima) {
        if (vecchio == codice)
            continue;
        try {
            precedenti.append(vlsbakChiaveBackupSulPosto(vecchio, salt));
        } catch (const VlsbakException&) {
            // A damaged previous code opens nothing; it must not stop today's backup.
            qWarning() << "[backup] codice di prima non valido, ignorato";
        }
    }

    bool incrementale = esito.decisione.tipo == TipoSnapshot::incrementale;
    qint64 serieBase = 0;
    BaseSnapshot base;
    if (incrementale) {
        const qint64 b = co_await ultimoCompletoSeq();
        std::optional<BaseSnapshot> trovata;
        if (b > 0)
            trovata = co_await giaNellaBase(b, chiave);
        if (trovata) {
            serieBase = b;
            base = std::move(*trovata);
        } else {
            incrementale = false;
        }
    }

    RegistroCancellati registro(
        [store = &m_archivio](QString k) { return store->read(std::move(k)); },
        [store = &m_archivio](QString k, QString v) { return store->write(std::move(k), std::move(v)); });
    const QSet<QString> cancellati = co_await registro.leggi();
    QStringList eliminate;
    for (const QString& nome : std::as_const(base.media)) {
        if (cancellati.contains(nome) && percorsoVoceSicuro(kPrefissoMedia + nome))
            eliminate.append(kPrefissoMedia + nome);
    }
    eliminate.sort();

    const std::shared_ptr<const RaccoglitoreSnapshot> raccoglitore = m_raccoglitore;
    ContenutoSnapshot contenuto = co_await raccoglitore->raccogli(incrementale, base.media, base.progetti);
    const QSet<QString> nomiInclusi = contenuto.nomiMediaInclusi();

    std::vector<std::shared_ptr<VlsbakVoce>> voci = contenuto.voci;
    if (!incrementale) {
        const QString mioId = esadecimaleId(m_idDispositivo);
        SnapshotMio filtro = [mioId](const SnapshotRemoto& s) { return s.dispositivo == mioId; };
        QSet<QString> presenti = nomiInclusi;
        presenti.unite(cancellati);
        std::vector<std::shared_ptr<VlsbakVoce>> riportati =
            co_await mediaDaRiportare(chiave, precedenti, m_deposito.destinazioni(), presenti, filtro);
        for (std::shared_ptr<VlsbakVoce>& v : riportati)
            voci.push_back(std::move(v));
    }
    segnala(progresso, PassoBackup::cifro);

    const VlsbakFirmatarioEd25519 firma = co_await firmatario();
    const qint64 t = ora.toMSecsSinceEpoch();
    VlsbakDatiScrittura dati;
    dati.chiaveBackup = chiave;
    velplat::SecureStore* archivio = &m_archivio;
    const QList<std::shared_ptr<BackupTarget>> destinazioni = m_deposito.destinazioni();
    const QString mioId = esadecimaleId(m_idDispositivo);
    dati.riservaSerie = [archivio, destinazioni, mioId]() { return riservaSerie(archivio, destinazioni, mioId); };
    dati.serieBase = serieBase;
    dati.deviceId = m_idDispositivo;
    dati.studioId = m_idStudio;
    dati.salt = salt;
    dati.firmatario = std::make_shared<const VlsbakFirmatarioEd25519>(firma);
    dati.creatoMs = t;
    dati.voci = std::move(voci);
    dati.eliminate = eliminate;

    std::unique_ptr<UscitaSnapshotSuFile> uscita = m_nuovaUscita();
    VlsbakScrittore scrittore(std::move(dati));
    EsitoPosa posa;
    qint64 serie = 0;
    qint64 dimensione = 0;
    std::exception_ptr fallimento;
    try {
        const VlsbakTesta testa = co_await scrittore.scrivi(*uscita);
        uscita->chiudi();
        serie = testa.serie;
        dimensione = testa.byte.size() + uscita->byteScritti();
        segnala(progresso, PassoBackup::carico);
        UscitaSnapshotSuFile* file = uscita.get();
        const QByteArray byteTesta = testa.byte;
        ApriSnapshot apri = [file, byteTesta]() -> std::unique_ptr<MediaByteSource> {
            return std::make_unique<FlussoTestaPoiFile>(byteTesta, file->leggi());
        };
        const QString sigla = siglaDispositivo(m_idDispositivo);
        posa = co_await m_deposito.posa(dimensione, sigla, serie, apri);
    } catch (...) {
        fallimento = std::current_exception();
    }
    uscita->butta();
    if (fallimento)
        std::rethrow_exception(fallimento);
    segnala(progresso, PassoBackup::verifico);

    const bool ricevuto = posa.almenoUna();
    bool cloud = false;
    QMap<QString, QString> esiti;
    for (const EsitoDestinazione& r : std::as_const(posa.risultati)) {
        esiti.insert(r.id, chiaveMotivo(r.stato.motivo));
        if (r.remoto && r.id != QStringLiteral("file"))
            cloud = true;
    }
    ModificheStato modifiche;
    modifiche.serieAlta = serie;
    modifiche.esitiPerDestinazione = esiti;
    modifiche.ultimeMancanze = contenuto.mancanze;
    if (ricevuto) {
        modifiche.ultimoQualsiasiMs = t;
        modifiche.azzeraErrore = true;
        if (!incrementale)
            modifiche.ultimoCompletoMs = t;
    } else {
        modifiche.ultimoErrore = QString::fromLatin1(kErroreNessunaDestinazione);
    }
    if (cloud)
        modifiche.ultimoCloudMs = t;
    const StatoBackup nuovo = stato.copiaCon(modifiche);

    if (ricevuto) {
        const QStringList potati = co_await pota(chiave, precedenti);
        if (!potati.isEmpty())
            qInfo() << "[backup] snapshot vecchi tolti:" << potati.size();
        QSet<QString> alSicuro = base.media;
        alSicuro.subtract(cancellati);
        alSicuro.unite(nomiInclusi);
        try {
            if (raccoglitore->cache)
                co_await raccoglitore->cache->segnaAlSicuro(alSicuro, true);
        } catch (...) {
            qWarning() << "[backup] media non segnati al sicuro";
        }
    }
    co_await m_stato.scrivi(nuovo);

    esito.posa = posa;
    esito.byte = dimensione;
    esito.contenuto = std::move(contenuto);
    co_return esito;
}

} // namespace vl
