#include "vl_studio/core/vault/ripristino.h"

#include "platform/files/atomic_file.h"
#include "platform/files/safe_path.h"
#include "vl_studio/core/local_store/deposito_nel_backup.h"
#include "vl_studio/core/vault/piano_snapshot.h"
#include "vl_studio/core/vault/raccoglitore_snapshot.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vl {

namespace {

constexpr qint64 kRipristinoProvaValidaMs = 30LL * 24 * 3600 * 1000;
const QString kRipristinoFileDeposito = QStringLiteral("schede.db");

QByteArray ripristinoDaBase64(const std::string& testo)
{
    QByteArray::FromBase64Result r = QByteArray::fromBase64Encoding(QByteArray::fromStdString(testo),
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw std::invalid_argument("base64 non valido nella chiave di risalita");
    return std::move(r.decoded);
}

EsitoRipristino ripristinoFallito(QString codice, std::optional<QString> messaggio = std::nullopt)
{
    return EsitoRipristino{false, std::move(codice), std::move(messaggio)};
}

// Insertion-ordered map of restored files: a later snapshot's bytes replace an earlier one's
// in place.
struct FileRipristinati {
    QStringList ordine;
    QMap<QString, QByteArray> byte;

    void metti(const QString& nome, QByteArray contenuto)
    {
        if (!byte.contains(nome))
            ordine.append(nome);
        byte.insert(nome, std::move(contenuto));
    }
    void togli(const QString& nome)
    {
        if (byte.remove(nome) > 0)
            ordine.removeOne(nome);
    }
};

// Media files are named as the media cache names its entries; anything else in a snapshot's
// media would land in the cache folder as a file the cache never wrote.
bool nomeMediaAmmesso(const QString& nome)
{
    static const QRegularExpression kNome(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}\\.vb")));
    return kNome.match(nome).hasMatch();
}

// The plaintext length each entry record of the index declares, by path.
QHash<QString, qint64> lunghezzeDichiarate(const VlsbakApertura& aperta)
{
    QHash<QString, qint64> lunghezze;
    for (const nlohmann::ordered_json& voce : aperta.voci()) {
        const auto byte = voce.find("byte");
        if (byte == voce.end() || !byte->is_number_integer() || byte->get<qint64>() < 0)
            continue;
        lunghezze.insert(QString::fromStdString(voce.at("path").get<std::string>()), byte->get<qint64>());
    }
    return lunghezze;
}

} // namespace

QCoro::Task<> scriviFileRipristinato(const IoMediaFileSystem& fileSystem, QString percorso, QByteArray byte)
{
    const qsizetype taglio = std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    if (taglio > 0)
        co_await fileSystem.createDirectory(percorso.left(taglio));
    co_await velplat::writeFileAtomicallyAsync(percorso, std::move(byte));
}

QCoro::Task<QList<CandidatoRipristino>> cercaSnapshot(const BackupDeposito& deposito)
{
    const QList<ElencoDestinazione> elenchi = co_await deposito.elencaTutte();
    QList<CandidatoRipristino> candidati;
    for (const ElencoDestinazione& elenco : elenchi) {
        for (const SnapshotRemoto& s : elenco.snapshot)
            candidati.append(CandidatoRipristino{elenco.id, s});
    }
    std::stable_sort(candidati.begin(), candidati.end(),
                     [](const CandidatoRipristino& a, const CandidatoRipristino& b) {
                         return a.snapshot.serie > b.snapshot.serie;
                     });
    co_return candidati;
}

QList<SnapshotRemoto> catenaFinoA(const QList<SnapshotRemoto>& snapshot, qint64 serie)
{
    QMap<qint64, SnapshotRemoto> perSerie;
    for (const SnapshotRemoto& s : snapshot)
        perSerie.insert(s.serie, s);
    if (!perSerie.contains(serie))
        return {};
    const SnapshotRemoto bersaglio = perSerie.value(serie);
    if (bersaglio.serieBase == 0)
        return {bersaglio};
    if (!perSerie.contains(bersaglio.serieBase))
        return {};
    const SnapshotRemoto base = perSerie.value(bersaglio.serieBase);
    if (base.serieBase != 0)
        return {};
    QList<SnapshotRemoto> incrementali;
    for (const SnapshotRemoto& s : snapshot) {
        if (s.serieBase == base.serie && s.serie <= serie)
            incrementali.append(s);
    }
    std::stable_sort(incrementali.begin(), incrementali.end(),
                     [](const SnapshotRemoto& a, const SnapshotRemoto& b) { return a.serie < b.serie; });
    QList<SnapshotRemoto> catena{base};
    catena.append(incrementali);
    return catena;
}

bool provaScaduta(const QDateTime& ora, const std::optional<QDateTime>& ultimaRiuscita)
{
    if (!ultimaRiuscita)
        return true;
    return ultimaRiuscita->msecsTo(ora) >= kRipristinoProvaValidaMs;
}

VlsbakRisalita vlsbakRisalitaDaJson(const nlohmann::json& valore)
{
    if (!valore.is_object())
        throw VlsbakException(QStringLiteral("RISALITA"), QStringLiteral("la chiave di risalita non è un oggetto"));
    const auto seme = valore.find("seme_studio");
    if (seme == valore.end() || !seme->is_string())
        throw VlsbakException(QStringLiteral("RISALITA"), QStringLiteral("manca il seme dello studio"));
    VlsbakRisalita risalita;
    risalita.semeStudio = ripristinoDaBase64(seme->get<std::string>());
    const auto dispositivi = valore.find("dispositivi");
    if (dispositivi != valore.end() && !dispositivi->is_null()) {
        for (const auto& d : dispositivi->get<std::vector<nlohmann::json>>())
            risalita.dispositivi.append(ripristinoDaBase64(d.get<std::string>()));
    }
    return risalita;
}

Ripristino::Ripristino(BackupDeposito deposito)
    : m_deposito(std::move(deposito))
{
}

QCoro::Task<EsitoRipristino> Ripristino::esegui(CandidatoRipristino candidato, QString codice,
                                                DestinazioneRipristino destinazione, SerieNota nota,
                                                QByteArray idStudio) const
{
    std::shared_ptr<BackupTarget> sorgente;
    for (const std::shared_ptr<BackupTarget>& d : m_deposito.destinazioni()) {
        if (d->id() == candidato.destinazione) {
            sorgente = d;
            break;
        }
    }
    if (!sorgente)
        co_return ripristinoFallito(QStringLiteral("DESTINAZIONE_ASSENTE"));

    const QList<SnapshotRemoto> elencati = co_await sorgente->elenca();
    QList<SnapshotRemoto> serieDispositivo;
    for (const SnapshotRemoto& s : elencati) {
        if (s.dispositivo == candidato.snapshot.dispositivo)
            serieDispositivo.append(s);
    }
    const QList<SnapshotRemoto> catena = catenaFinoA(serieDispositivo, candidato.snapshot.serie);
    if (catena.isEmpty()) {
        qWarning() << "[ripristino] catena rotta per la serie" << candidato.snapshot.serie;
        co_return ripristinoFallito(QStringLiteral("CATENA_ROTTA"),
                                    QStringLiteral("manca lo snapshot completo su cui questo incrementale poggia"));
    }

    const QString primoNome = catena.first().nome;
    std::shared_ptr<VlsbakFonte> primaFonte = co_await sorgente->prendi(primoNome);
    const VlsbakIntestazione testa = co_await vlsbakLeggiIntestazione(primaFonte);
    if (!vlsbakImprontaUguale(testa.studioId, idStudio)) {
        qWarning() << "[ripristino] lo snapshot appartiene a un altro studio";
        co_return ripristinoFallito(QStringLiteral("ALTRO_STUDIO"));
    }
    const velplat::SecretBytes chiave = co_await vlsbakChiaveBackup(codice, testa.salt);

    // Only the newest snapshot of the series at this destination may be restored.
    qint64 piuAlta = candidato.snapshot.serie;
    if (!serieDispositivo.isEmpty()) {
        piuAlta = serieDispositivo.first().serie;
        for (const SnapshotRemoto& s : serieDispositivo)
            piuAlta = std::max(piuAlta, s.serie);
    }
    if (verificaRollback(nota, candidato.snapshot.serie, SerieNota{false, piuAlta}) == EsitoRollback::arretrato) {
        qWarning() << "[ripristino] snapshot più vecchio della serie nota, rifiutato";
        co_return ripristinoFallito(QStringLiteral("ARRETRATO"));
    }

    FileRipristinati media;
    FileRipristinati progetti;
    std::optional<QByteArray> deposito;
    try {
        for (const SnapshotRemoto& s : catena) {
            std::shared_ptr<VlsbakFonte> fonte = co_await sorgente->prendi(s.nome);
            const VlsbakApertura aperta = co_await vlsbakApri(chiave, fonte);
            const QHash<QString, qint64> dichiarate = lunghezzeDichiarate(aperta);
            for (const QString& via : aperta.eliminate()) {
                if (via.startsWith(kPrefissoMedia))
                    media.togli(via.mid(kPrefissoMedia.size()));
            }
            for (const QString& percorso : aperta.percorsi()) {
                // A path that could leave its folder never becomes a file: the whole chain is
                // refused before anything is written.
                if (!percorsoVoceSicuro(percorso))
                    throw VlsbakException(QStringLiteral("PERCORSO"), QStringLiteral("voce con un percorso non ammesso"));
                if (percorso.startsWith(kPrefissoMedia) && !nomeMediaAmmesso(percorso.mid(kPrefissoMedia.size())))
                    throw VlsbakException(QStringLiteral("PERCORSO"), QStringLiteral("voce media con un nome non ammesso"));
                VlsbakVoceLetta voce = co_await aperta.leggiVoce(percorso);
                // The index is what the backup meant to hold: an entry that reads shorter or
                // longer than it declares is not that entry.
                const auto dichiarata = dichiarate.constFind(percorso);
                if (dichiarata == dichiarate.cend()) {
                    throw VlsbakException(QStringLiteral("LUNGHEZZA_VOCE"),
                                          QStringLiteral("\"%1\" non dichiara la sua lunghezza").arg(percorso));
                }
                if (voce.byte.size() != *dichiarata) {
                    throw VlsbakException(QStringLiteral("LUNGHEZZA_VOCE"),
                                          QStringLiteral("\"%1\" dichiara %2 byte e ne ha resi %3")
                                              .arg(percorso)
                                              .arg(*dichiarata)
                                              .arg(voce.byte.size()));
                }
                if (percorso.startsWith(kPrefissoMedia)) {
                    media.metti(percorso.mid(kPrefissoMedia.size()), std::move(voce.byte));
                } else if (percorso.startsWith(kPrefissoProgetti)) {
                    progetti.metti(percorso.mid(kPrefissoProgetti.size()), std::move(voce.byte));
                } else if (percorso == kPercorsoDepositoNelBackup) {
                    deposito = std::move(voce.byte);
                } else if (percorso == kVoceRisalita) {
                    const std::string testo = voce.byte.toStdString();
                    vlsbakRisalitaDaJson(nlohmann::json::parse(testo));
                }
            }
        }
    } catch (const VlsbakException& e) {
        qWarning().noquote() << "[ripristino] catena illeggibile:" << e.codice();
        co_return ripristinoFallito(e.codice(), e.messaggio());
    }

    const IoMediaFileSystem& fs = *destinazione.fileSystem;
    co_await fs.createDirectory(destinazione.cartellaMedia);
    for (const QString& nome : media.ordine) {
        const QString percorso = velplat::safeJoin(destinazione.cartellaMedia, nome);
        co_await scriviFileRipristinato(fs, percorso, media.byte.value(nome));
    }
    if (deposito) {
        const QString percorso = IoMediaFileSystem::join(destinazione.cartellaDeposito, kRipristinoFileDeposito);
        co_await rimettiDeposito(*deposito, fs, percorso);
    }
    if (!progetti.ordine.isEmpty()) {
        co_await fs.createDirectory(destinazione.cartellaProgetti);
        for (const QString& relativo : progetti.ordine) {
            const QString percorso = velplat::safeJoin(destinazione.cartellaProgetti, relativo);
            co_await scriviFileRipristinato(fs, percorso, progetti.byte.value(relativo));
        }
    }
    qInfo() << "[ripristino] riuscito:" << media.ordine.size() << "media," << progetti.ordine.size() << "progetti,"
            << (deposito ? "deposito rimesso" : "nessun deposito");
    co_return EsitoRipristino{true, std::nullopt, std::nullopt};
}

} // namespace vl
