#include "vl_studio/core/vault/ripristino.h"

#include "platform/files/file_error.h"

#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/local_store/deposito_nel_backup.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/vault/servizio_backup.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "tests/vl_studio/core/local_store/deposito_test_support.h"
#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ripristino_test {

const QByteArray kStudio(16, '\x22');
// Media names as the media cache gives them.
const QString kMediaA = QString(64, QLatin1Char('a')) + ".vb";
const QString kMediaB = QString(64, QLatin1Char('b')) + ".vb";

QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

void scriviFile(const QString& percorso, const QByteArray& byte)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

// Every file under `radice`, relative path -> bytes.
QMap<QString, QByteArray> contenutoDi(const QString& radice)
{
    QMap<QString, QByteArray> tutto;
    QDirIterator it(radice, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        tutto.insert(QDir(radice).relativeFilePath(p), leggiFile(p));
    }
    return tutto;
}

struct Profilo {
    QTemporaryDir radice;
    std::shared_ptr<vl::IoMediaFileSystem> fs =
        std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));

    vl::DestinazioneRipristino destinazione() const
    {
        return vl::DestinazioneRipristino{fs, radice.filePath("media"), cartellaDeposito(), radice.filePath("progetti")};
    }
    // Where the store of this profile opens from.
    QString cartellaDeposito() const { return velplat::AppFolders(radice.path()).supportDir() + "/deposito"; }
};

TEST(RipristinoSnapshot, ServiceBackupRestoresIntoAnEmptyProfileBitForBit)
{
    QTemporaryDir origine;
    auto fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(origine.path()));
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    vl::DepositoStatoBackup codici(*store);
    auto cache = std::make_shared<vl::MediaCache>(fs, vl::SecureMediaKeyStore(*store), origine.filePath("privata"));
    veltest::waitOrThrow(cache->put("blob-1", vl::makeMemoryByteSource({QByteArray("foto uno")}), 8));
    const QStringList fileCache = veltest::waitOrThrow(cache->entryPaths());
    ASSERT_EQ(fileCache.size(), 1);

    auto deposito = std::make_shared<vl::DepositoLocale>(fs, *store, nullptr);
    veltest::waitOrThrow(deposito->apri());
    const nlohmann::ordered_json scheda{{"nome", "Anna"}, {"note", "allergia"}};
    veltest::waitOrThrow(deposito->scrivi("cliente-1", "studio-1", scheda));

    const QString progetti = origine.filePath("progetti_design");
    scriviFile(progetti + "/a/b.txt", "progetto b");
    scriviFile(progetti + "/c.txt", "progetto c");

    auto raccoglitore = std::make_shared<vl::RaccoglitoreSnapshot>();
    raccoglitore->cache = cache;
    raccoglitore->fileSystem = fs;
    raccoglitore->depositoLocale = deposito;
    raccoglitore->risalita = vl::VlsbakRisalita{QByteArray(32, '\x05'), {}};
    raccoglitore->progetti = std::make_shared<vl::RaccoltaProgettiDesign>(
        [progetti]() -> QCoro::Task<std::optional<QString>> { co_return progetti; }, fs);
    auto drive = std::make_shared<veltest::DestinazioneInMemoria>("drive");
    vl::BackupDeposito destinazioni({drive});
    vl::ServizioBackup servizio(raccoglitore, destinazioni, codici, *store, kStudio, QByteArray(16, '\x11'));
    const vl::EsitoBackup backup = veltest::waitOrThrow(servizio.esegui(
        QDateTime::fromMSecsSinceEpoch(1700000000000), [](vl::PassoBackup) {}, QString::fromLatin1(veltest::kCodice),
        vl::CondizioniDispositivo{1}));
    ASSERT_TRUE(backup.posa && backup.posa->almenoUna());
    veltest::waitOrThrow(deposito->chiudi());

    const QList<vl::CandidatoRipristino> candidati = veltest::waitOrThrow(vl::cercaSnapshot(destinazioni));
    ASSERT_EQ(candidati.size(), 1);
    EXPECT_EQ(candidati[0].destinazione, "drive");

    Profilo vuoto;
    const vl::EsitoRipristino esito = veltest::waitOrThrow(vl::Ripristino(destinazioni).esegui(
        candidati[0], QString::fromLatin1(veltest::kCodice), vuoto.destinazione(), vl::SerieNota::sconosciuta(),
        kStudio));
    ASSERT_TRUE(esito.riuscito) << esito.codice.value_or("").toStdString();

    EXPECT_EQ(leggiFile(vuoto.radice.filePath("media/" + QFileInfo(fileCache[0]).fileName())), leggiFile(fileCache[0]));
    EXPECT_EQ(contenutoDi(vuoto.radice.filePath("progetti")),
              (QMap<QString, QByteArray>{{"a/b.txt", "progetto b"}, {"c.txt", "progetto c"}}));

    // The store comes back as the very file the snapshot holds, and its rows open again.
    std::shared_ptr<vl::VlsbakFonte> fonte = veltest::waitOrThrow(drive->prendi(candidati[0].snapshot.nome));
    const QByteArray salt = QByteArray::fromBase64(veltest::waitOrThrow(store->read(vl::kChiaveSaltVault))->toLatin1());
    const vl::VlsbakApertura aperta = veltest::waitOrThrow(
        vl::vlsbakApri(vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(veltest::kCodice), salt), fonte));
    const QString depositoRipristinato = vuoto.cartellaDeposito() + "/schede.db";
    EXPECT_EQ(leggiFile(depositoRipristinato),
              veltest::waitOrThrow(aperta.leggiVoce(vl::kPercorsoDepositoNelBackup)).byte);
    EXPECT_EQ(veltest::contaRighe(depositoRipristinato, "schede"), 1);
    vl::DepositoLocale riaperto(vuoto.fs, *store, nullptr);
    veltest::waitOrThrow(riaperto.apri());
    EXPECT_EQ(veltest::waitOrThrow(riaperto.leggi("cliente-1", "studio-1")), std::optional(scheda));
    veltest::waitOrThrow(riaperto.chiudi());
    // No temporary file is left beside the restored ones.
    for (const QString& p : contenutoDi(vuoto.radice.path()).keys())
        EXPECT_FALSE(p.endsWith(".ripristino")) << p.toStdString();
}

// A snapshot of `serie` on `base` by device 0x11 with the given entries and deletions.
QByteArray snapshotDi(qint64 serie, qint64 base, std::vector<std::shared_ptr<vl::VlsbakVoce>> voci,
                      QStringList eliminate = {}, QByteArray studio = kStudio)
{
    class UscitaRipristinoTest final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { dati.append(byte); }
        QByteArray dati;
    } uscita;
    veltest::RiservaContata riserva;
    *riserva.prossima = serie;
    vl::VlsbakDatiScrittura dati = veltest::datiFissi(std::move(voci), riserva.seam());
    dati.serieBase = base;
    dati.studioId = std::move(studio);
    dati.eliminate = std::move(eliminate);
    vl::VlsbakScrittore scrittore(std::move(dati));
    const vl::VlsbakTesta testa = veltest::waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.dati;
}

std::shared_ptr<vl::VlsbakVoce> voce(const QString& percorso, const QByteArray& byte)
{
    return std::make_shared<vl::VlsbakVoceInMemoria>(percorso, byte);
}

// A full snapshot of `serie` holding one entry whose index record declares `dichiarata` bytes,
// sealed and signed as a key holder could.
QByteArray snapshotForgiato(qint64 serie, const QString& percorso, const QByteArray& chiaro, qint64 dichiarata)
{
    const QByteArray pezzo = veltest::pezzoForgiato(chiaro, 0, 1, serie);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["i"] = 0;
    record["path"] = percorso.toStdString();
    record["off"] = 0;
    record["len"] = chiaro.size();
    record["sha256"] = velplat::sha256(pezzo).toHex().toStdString();
    nlohmann::ordered_json indice = nlohmann::ordered_json::object();
    indice["v"] = 1;
    indice["pezzi"] = nlohmann::ordered_json::array({record});
    indice["voci"] = nlohmann::ordered_json::array(
        {{{"path", percorso.toStdString()}, {"byte", dichiarata}, {"meta", nlohmann::ordered_json::object()}}});
    veltest::Forgia f = veltest::forgiaDi(QByteArray::fromStdString(indice.dump()), {pezzo});
    f.serie = serie;
    return veltest::forgia(f);
}

// Full 5 (media a, project abc/manifest.json), incremental 6 (media b, top-level project),
// incremental 7 (deletes media b, replaces media a).
std::shared_ptr<veltest::DestinazioneInMemoria> catenaDiProva(QByteArray studio = kStudio)
{
    auto d = std::make_shared<veltest::DestinazioneInMemoria>("file");
    d->file.insert(veltest::nomeCatena(5),
                   snapshotDi(5, 0, {voce("media/" + kMediaA, "a5"), voce("progetti/abc/manifest.json", "{\"m\":1}")}, {},
                              studio));
    d->file.insert(veltest::nomeCatena(6),
                   snapshotDi(6, 5, {voce("media/" + kMediaB, "b6"), voce("progetti/manifest.json", "top")}, {}, studio));
    d->file.insert(veltest::nomeCatena(7), snapshotDi(7, 5, {voce("media/" + kMediaA, "a7")}, {"media/" + kMediaB}, studio));
    return d;
}

vl::CandidatoRipristino candidatoDi(veltest::DestinazioneInMemoria& d, qint64 serie)
{
    for (const vl::SnapshotRemoto& s : veltest::waitOrThrow(d.elenca())) {
        if (s.serie == serie)
            return vl::CandidatoRipristino{d.id(), s};
    }
    throw std::logic_error("serie non elencata");
}

TEST(RipristinoSnapshot, ChainAppliesDeletionsAndLaterVersions)
{
    auto d = catenaDiProva();
    Profilo profilo;
    const vl::EsitoRipristino esito = veltest::waitOrThrow(vl::Ripristino(vl::BackupDeposito({d})).esegui(
        candidatoDi(*d, 7), QString::fromLatin1(veltest::kCodice), profilo.destinazione(),
        vl::SerieNota::sconosciuta(), kStudio));
    ASSERT_TRUE(esito.riuscito) << esito.codice.value_or("").toStdString();
    EXPECT_EQ(contenutoDi(profilo.radice.filePath("media")), (QMap<QString, QByteArray>{{kMediaA, "a7"}}));
    EXPECT_EQ(contenutoDi(profilo.radice.filePath("progetti")),
              (QMap<QString, QByteArray>{{"abc/manifest.json", "{\"m\":1}"}, {"manifest.json", "top"}}));
    EXPECT_FALSE(QFileInfo::exists(profilo.cartellaDeposito()));
}

struct CasoRifiuto {
    const char* nome;
    std::function<void(veltest::DestinazioneInMemoria&)> prepara;
    qint64 serie;
    vl::SerieNota nota;
    QByteArray studio;
    QString codice;
    std::optional<QString> messaggio;
};

TEST(RipristinoSnapshot, RefusedChainsLeaveTheProfileUntouched)
{
    const auto nulla = [](veltest::DestinazioneInMemoria&) {};
    const CasoRifiuto casi[] = {
        {"chunk danneggiato",
         [](veltest::DestinazioneInMemoria& d) {
             QByteArray& byte = d.file[veltest::nomeCatena(7)];
             byte[byte.size() - 1] = char(byte.at(byte.size() - 1) ^ 0x01);
         },
         7, vl::SerieNota::sconosciuta(), kStudio, "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo 0")},
        {"serie nota più alta", nulla, 7, vl::SerieNota{false, 9}, kStudio, "ARRETRATO", std::nullopt},
        {"uno più nuovo è elencato", nulla, 6, vl::SerieNota::sconosciuta(), kStudio, "ARRETRATO", std::nullopt},
        {"altro studio", nulla, 7, vl::SerieNota::sconosciuta(), QByteArray(16, '\x33'), "ALTRO_STUDIO", std::nullopt},
        {"base mancante", [](veltest::DestinazioneInMemoria& d) { d.file.remove(veltest::nomeCatena(5)); }, 7,
         vl::SerieNota::sconosciuta(), kStudio, "CATENA_ROTTA",
         QStringLiteral("manca lo snapshot completo su cui questo incrementale poggia")},
        {"risalita senza seme",
         [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotDi(8, 5, {voce("risalita/chiave.json", "{\"v\":1}")}));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "RISALITA", QStringLiteral("manca il seme dello studio")},
        {"percorso che esce", [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotDi(8, 5, {voce("progetti/../fuori.txt", "x")}));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "PERCORSO", QStringLiteral("voce con un percorso non ammesso")},
        {"media che non è una voce della cache", [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotDi(8, 5, {voce("media/foto.jpg", "x")}));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "PERCORSO", QStringLiteral("voce media con un nome non ammesso")},
        {"media in maiuscolo", [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotDi(8, 5, {voce("media/" + kMediaA.toUpper(), "x")}));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "PERCORSO", QStringLiteral("voce media con un nome non ammesso")},
        {"voce più corta del dichiarato", [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotForgiato(8, "media/" + kMediaA, "ab", 3));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "LUNGHEZZA_VOCE",
         "\"media/" + kMediaA + "\" dichiara 3 byte e ne ha resi 2"},
        {"voce più lunga del dichiarato", [](veltest::DestinazioneInMemoria& d) {
             d.file.insert(veltest::nomeCatena(8), snapshotForgiato(8, "progetti/p.json", "abc", 1));
         },
         8, vl::SerieNota::sconosciuta(), kStudio, "LUNGHEZZA_VOCE",
         QStringLiteral("\"progetti/p.json\" dichiara 1 byte e ne ha resi 3")},
    };
    for (const CasoRifiuto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto d = catenaDiProva();
        caso.prepara(*d);
        Profilo profilo;
        scriviFile(profilo.radice.filePath("media/" + kMediaA), "locale");
        const QMap<QString, QByteArray> prima = contenutoDi(profilo.radice.path());
        vl::CandidatoRipristino candidato{d->id(), {}};
        candidato.snapshot.serie = caso.serie;
        candidato.snapshot.dispositivo = vl::esadecimaleId(QByteArray(16, '\x11'));
        const vl::EsitoRipristino esito = veltest::waitOrThrow(vl::Ripristino(vl::BackupDeposito({d})).esegui(
            candidato, QString::fromLatin1(veltest::kCodice), profilo.destinazione(), caso.nota, caso.studio));
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.codice, std::optional(caso.codice));
        EXPECT_EQ(esito.messaggio, caso.messaggio);
        EXPECT_EQ(contenutoDi(profilo.radice.path()), prima);
        EXPECT_FALSE(QFileInfo::exists(profilo.radice.filePath("progetti")));
    }
}

TEST(RipristinoSnapshot, AFileThatCannotTakeItsPlaceLeavesNoTemporaryCopy)
{
    auto d = catenaDiProva();
    Profilo profilo;
    // Something that is not a file already holds the restored media's name.
    ASSERT_TRUE(QDir().mkpath(profilo.radice.filePath("media/" + kMediaA + "/dentro")));
    EXPECT_THROW(veltest::waitOrThrow(vl::Ripristino(vl::BackupDeposito({d})).esegui(
                     candidatoDi(*d, 7), QString::fromLatin1(veltest::kCodice), profilo.destinazione(),
                     vl::SerieNota::sconosciuta(), kStudio)),
                 velplat::FileError);
    EXPECT_TRUE(contenutoDi(profilo.radice.filePath("media")).isEmpty());
}

TEST(RipristinoSnapshot, UnknownDestinationAndWrongCode)
{
    auto d = catenaDiProva();
    Profilo profilo;
    vl::CandidatoRipristino altrove = candidatoDi(*d, 7);
    altrove.destinazione = "icloud";
    const vl::EsitoRipristino assente = veltest::waitOrThrow(vl::Ripristino(vl::BackupDeposito({d})).esegui(
        altrove, QString::fromLatin1(veltest::kCodice), profilo.destinazione(), vl::SerieNota::sconosciuta(), kStudio));
    EXPECT_EQ(assente.codice, std::optional<QString>("DESTINAZIONE_ASSENTE"));

    const vl::EsitoRipristino sbagliato = veltest::waitOrThrow(vl::Ripristino(vl::BackupDeposito({d})).esegui(
        candidatoDi(*d, 7), QString::fromLatin1(veltest::kAltroCodice), profilo.destinazione(),
        vl::SerieNota::sconosciuta(), kStudio));
    EXPECT_FALSE(sbagliato.riuscito);
    EXPECT_TRUE(contenutoDi(profilo.radice.path()).isEmpty());
}

} // namespace ripristino_test
