#include "vl_studio/core/vault/ripristino_dopo_reinstallazione.h"

#include "platform/async/exception_text.h"
#include "platform/files/safe_path.h"
#include "vl_studio/core/local_store/deposito_nel_backup.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/storage/memoria_agente_marketing.h"
#include "vl_studio/core/vault/raccoglitore_snapshot.h"
#include "vl_studio/core/vault/ripristino.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <utility>

namespace vl {

namespace {

// One entry that the chain still holds: the newest version of its path, not deleted since.
struct VoceViva {
    int snapshot = 0;
    QString percorso;
    QString nome;
};

QList<VoceViva> vociVive(const QList<VlsbakApertura>& catena)
{
    QList<VoceViva> vive;
    QSet<QString> viste;
    QSet<QString> eliminate;
    for (int i = catena.size() - 1; i >= 0; --i) {
        for (const QString& p : catena[i].percorsi()) {
            if (eliminate.contains(p) || viste.contains(p))
                continue;
            viste.insert(p);
            if (p.startsWith(kPrefissoMedia))
                vive.append(VoceViva{i, p, p.mid(kPrefissoMedia.size())});
            else if (p.startsWith(kPrefissoProgetti))
                vive.append(VoceViva{i, p, p.mid(kPrefissoProgetti.size())});
        }
        for (const QString& via : catena[i].eliminate())
            eliminate.insert(via);
    }
    return vive;
}

struct ChiaviCatena {
    std::optional<QString> chiave;
    QStringList ereditate;
};

ChiaviCatena chiaviDellaCatena(const QList<VlsbakApertura>& catena)
{
    for (int i = catena.size() - 1; i >= 0; --i) {
        for (const QString& p : catena[i].percorsi()) {
            if (!p.startsWith(QStringLiteral("indice/")))
                continue;
            const nlohmann::ordered_json meta = catena[i].metaDi(p);
            if (std::optional<QString> chiave = chiaveCacheDaMeta(meta))
                return ChiaviCatena{std::move(chiave), chiaviEreditateDaMeta(meta)};
        }
    }
    return {};
}

// The newest snapshot of the chain holding `percorso`, or -1.
int ultimoCon(const QList<VlsbakApertura>& catena, const QString& percorso)
{
    for (int i = catena.size() - 1; i >= 0; --i) {
        if (catena[i].percorsi().contains(percorso))
            return i;
    }
    return -1;
}

// The entry's file under `cartella`; nothing for a name that could leave the folder.
std::optional<QString> bersaglioSicuro(const QString& cartella, const QString& nome)
{
    if (!percorsoVoceSicuro(nome))
        return std::nullopt;
    try {
        return velplat::safeJoin(cartella, nome);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

RipristinoDopoReinstallazione::RipristinoDopoReinstallazione(BackupDeposito deposito, std::shared_ptr<MediaCache> cache,
                                                             std::shared_ptr<const IoMediaFileSystem> fileSystem,
                                                             std::optional<QString> cartellaProgetti,
                                                             std::shared_ptr<const RipristinoStudioServer> server)
    : m_deposito(std::move(deposito))
    , m_cache(std::move(cache))
    , m_fs(std::move(fileSystem))
    , m_cartellaProgetti(std::move(cartellaProgetti))
    , m_server(std::move(server))
{
}

QCoro::Task<QString> RipristinoDopoReinstallazione::percorsoDeposito() const
{
    const QString supporto = co_await m_fs->supportDirectory();
    co_return IoMediaFileSystem::join(IoMediaFileSystem::join(supporto, QStringLiteral("deposito")),
                                      QStringLiteral("schede.db"));
}

QCoro::Task<std::optional<QList<VlsbakApertura>>>
RipristinoDopoReinstallazione::apriCatena(QString destinazione, SnapshotRemoto snapshot, QString codice,
                                          QByteArray idStudio) const
{
    std::shared_ptr<BackupTarget> sorgente;
    for (const std::shared_ptr<BackupTarget>& d : m_deposito.destinazioni()) {
        if (d->id() == destinazione) {
            sorgente = d;
            break;
        }
    }
    if (!sorgente)
        co_return std::nullopt;
    QList<VlsbakApertura> aperte;
    try {
        const QList<SnapshotRemoto> elencati = co_await sorgente->elenca();
        QList<SnapshotRemoto> serie;
        for (const SnapshotRemoto& s : elencati) {
            if (s.dispositivo == snapshot.dispositivo)
                serie.append(s);
        }
        const QList<SnapshotRemoto> catena = catenaFinoA(serie, snapshot.serie);
        if (catena.isEmpty())
            co_return std::nullopt;
        std::optional<velplat::SecretBytes> chiave;
        for (const SnapshotRemoto& s : catena) {
            std::shared_ptr<VlsbakFonte> fonte = co_await sorgente->prendi(s.nome);
            if (!chiave) {
                const VlsbakIntestazione testa = co_await vlsbakLeggiIntestazione(fonte);
                if (!vlsbakImprontaUguale(testa.studioId, idStudio))
                    co_return std::nullopt;
                chiave = co_await vlsbakChiaveBackup(codice, testa.salt);
            }
            VlsbakApertura aperta = co_await vlsbakApri(*chiave, fonte);
            aperte.append(std::move(aperta));
        }
    } catch (const VlsbakException& e) {
        qInfo().noquote() << "[ripristino] catena non aperta:" << e.codice();
        co_return std::nullopt;
    } catch (const BackupTargetException& e) {
        qInfo().noquote() << "[ripristino] destinazione non leggibile:" << nomeDi(e.stato().motivo);
        co_return std::nullopt;
    }
    co_return aperte;
}

QCoro::Task<std::optional<PropostaRipristino>> RipristinoDopoReinstallazione::valuta(bool aMano, QString codice,
                                                                                     QStringList codiciDiPrima,
                                                                                     QByteArray idDispositivo,
                                                                                     QByteArray idStudio) const
{
    const QString mia = esadecimaleId(idDispositivo);
    const QList<CandidatoRipristino> tutti = co_await cercaSnapshot(m_deposito);
    QList<CandidatoRipristino> ordinati;
    QList<CandidatoRipristino> altri;
    for (const CandidatoRipristino& c : tutti)
        (c.snapshot.dispositivo == mia ? ordinati : altri).append(c);
    std::stable_sort(altri.begin(), altri.end(), [](const CandidatoRipristino& a, const CandidatoRipristino& b) {
        return a.snapshot.creatoMs > b.snapshot.creatoMs;
    });
    ordinati.append(altri);

    QSet<QString> coppie;
    QStringList codici{codice};
    for (const QString& c : codiciDiPrima) {
        if (!codici.contains(c))
            codici.append(c);
    }
    for (const CandidatoRipristino& c : ordinati) {
        const QString coppia = c.destinazione + QLatin1Char('|') + c.snapshot.dispositivo;
        if (coppie.contains(coppia))
            continue;
        coppie.insert(coppia);
        for (const QString& k : codici) {
            std::optional<QList<VlsbakApertura>> catena = co_await apriCatena(c.destinazione, c.snapshot, k, idStudio);
            if (catena) {
                std::optional<PropostaRipristino> proposta = co_await conta(std::move(*catena), aMano);
                co_return proposta;
            }
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PropostaRipristino>> RipristinoDopoReinstallazione::conta(QList<VlsbakApertura> catena,
                                                                                    bool aMano) const
{
    const ChiaviCatena chiavi = chiaviDellaCatena(catena);
    const std::optional<QString> madre = co_await m_cache->chiaveMadreSeEsiste();
    const bool diverse = chiavi.chiave && madre && *chiavi.chiave != *madre;

    PropostaRipristino p;
    p.aMano = aMano;
    const QString cartellaMedia = co_await m_cache->directory();
    for (const VoceViva& v : vociVive(catena)) {
        std::optional<QString> bersaglio;
        if (v.percorso.startsWith(kPrefissoMedia) && chiavi.chiave)
            bersaglio = bersaglioSicuro(cartellaMedia, v.nome);
        else if (v.percorso.startsWith(kPrefissoProgetti) && m_cartellaProgetti)
            bersaglio = bersaglioSicuro(*m_cartellaProgetti, v.nome);
        else
            continue;
        if (!bersaglio || co_await m_fs->exists(*bersaglio))
            continue;
        (v.percorso.startsWith(kPrefissoMedia) ? p.mediaMancanti : p.progettiMancanti) += 1;
    }
    const QString deposito = co_await percorsoDeposito();
    p.depositoMancante =
        !diverse && ultimoCon(catena, kPercorsoDepositoNelBackup) >= 0 && !co_await m_fs->exists(deposito);
    p.studioOfferto = aMano && m_server && ultimoCon(catena, kVoceIndice) >= 0;
    if (!madre)
        p.chiaveMadreDaInstallare = chiavi.chiave;
    if (diverse)
        p.chiaviEreditateDaAggiungere.append(*chiavi.chiave);
    p.chiaviEreditateDaAggiungere.append(chiavi.ereditate);
    p.catena = std::move(catena);
    if (p.mediaMancanti == 0 && p.progettiMancanti == 0 && !p.depositoMancante && !p.studioOfferto)
        co_return std::nullopt;
    co_return p;
}

QCoro::Task<EsitoRipristinoAggiuntivo> RipristinoDopoReinstallazione::esegui(PropostaRipristino proposta) const
{
    const QList<VlsbakApertura> catena = proposta.catena;
    if (proposta.chiaveMadreDaInstallare)
        co_await m_cache->installaChiaveMadre(*proposta.chiaveMadreDaInstallare);
    if (!proposta.chiaviEreditateDaAggiungere.isEmpty())
        co_await m_cache->aggiungiChiaviEreditate(proposta.chiaviEreditateDaAggiungere);
    const QString cartellaMedia = co_await m_cache->directory();
    co_await m_fs->createDirectory(cartellaMedia);
    const bool conChiave = chiaviDellaCatena(catena).chiave.has_value();

    EsitoRipristinoAggiuntivo esito;
    QSet<QString> mediaScritti;
    for (const VoceViva& v : vociVive(catena)) {
        const bool media = v.percorso.startsWith(kPrefissoMedia);
        std::optional<QString> bersaglio;
        if (media && conChiave)
            bersaglio = bersaglioSicuro(cartellaMedia, v.nome);
        else if (!media && m_cartellaProgetti)
            bersaglio = bersaglioSicuro(*m_cartellaProgetti, v.nome);
        else
            continue;
        if (!bersaglio) {
            qWarning() << "[ripristino] voce con un nome non ammesso, lasciata fuori";
            continue;
        }
        if (co_await m_fs->exists(*bersaglio))
            continue;
        VlsbakVoceLetta letta = co_await catena[v.snapshot].leggiVoce(v.percorso);
        co_await scriviFileRipristinato(*m_fs, *bersaglio, std::move(letta.byte));
        if (media)
            mediaScritti.insert(v.nome);
        else
            ++esito.progettiScritti;
    }
    esito.mediaScritti = int(mediaScritti.size());
    if (!mediaScritti.isEmpty()) {
        try {
            co_await m_cache->segnaAlSicuro(mediaScritti);
        } catch (...) {
            qWarning().noquote() << "[ripristino] media non segnati al sicuro:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }

    const int conDeposito = ultimoCon(catena, kPercorsoDepositoNelBackup);
    const QString deposito = co_await percorsoDeposito();
    if (proposta.depositoMancante && conDeposito >= 0 && !co_await m_fs->exists(deposito)) {
        const VlsbakVoceLetta letta = co_await catena[conDeposito].leggiVoce(kPercorsoDepositoNelBackup);
        co_await rimettiDeposito(letta.byte, *m_fs, deposito);
        esito.depositoRimesso = true;
    }

    const int conImpostazioni = ultimoCon(catena, kVoceImpostazioni);
    if (conImpostazioni >= 0) {
        try {
            const VlsbakVoceLetta letta = co_await catena[conImpostazioni].leggiVoce(kVoceImpostazioni);
            const nlohmann::ordered_json prefs = nlohmann::ordered_json::parse(letta.byte.toStdString());
            if (prefs.is_object())
                MemoriaAgenteMarketing::rimettiDalBackup(prefs);
        } catch (...) {
            qWarning().noquote() << "[ripristino] impostazioni non rimesse: "
                    + velplat::exceptionText(std::current_exception());
        }
    }

    const int conIndice = ultimoCon(catena, kVoceIndice);
    if (proposta.studioOfferto && conIndice >= 0 && m_server) {
        try {
            const VlsbakVoceLetta letta = co_await catena[conIndice].leggiVoce(kVoceIndice);
            esito.studio = co_await m_server->rimetti(letta.byte);
        } catch (...) {
            esito.studio = EsitoRimessaStudio{MotivoRimessaStudio::errore, velplat::exceptionText(std::current_exception())};
        }
    }
    qInfo() << "[ripristino] aggiunti" << esito.mediaScritti << "media," << esito.progettiScritti << "progetti,"
            << (esito.depositoRimesso ? "deposito rimesso" : "deposito lasciato");
    co_return esito;
}

} // namespace vl
