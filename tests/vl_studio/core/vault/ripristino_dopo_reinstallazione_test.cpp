#include "vl_studio/core/vault/ripristino_all_avvio_vault.h"
#include "vl_studio/core/vault/ripristino_dopo_reinstallazione.h"

#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ripristino_dopo_reinstallazione_test {

const QByteArray kStudioReinstallo(16, '\x22');
const QString kChiaveCatena = QString::fromLatin1(QByteArray(32, '\x07').toBase64());

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

void scrivi(const QString& percorso, const QByteArray& byte)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

QByteArray snapshotReinstallo(qint64 serie, qint64 base, std::vector<std::shared_ptr<vl::VlsbakVoce>> voci,
                              QStringList eliminate, const char* codice)
{
    class UscitaReinstallo final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { dati.append(byte); }
        QByteArray dati;
    } uscita;
    veltest::RiservaContata riserva;
    *riserva.prossima = serie;
    vl::VlsbakDatiScrittura dati = veltest::datiFissi(std::move(voci), riserva.seam(), codice);
    dati.serieBase = base;
    dati.eliminate = std::move(eliminate);
    vl::VlsbakScrittore scrittore(std::move(dati));
    const vl::VlsbakTesta testa = veltest::waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.dati;
}

std::shared_ptr<vl::VlsbakVoce> voceDi(const QString& percorso, const QByteArray& byte,
                                       nlohmann::ordered_json meta = nlohmann::ordered_json::object())
{
    return std::make_shared<vl::VlsbakVoceInMemoria>(percorso, byte, std::move(meta));
}

struct Installazione {
    QTemporaryDir radice;
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    std::shared_ptr<vl::IoMediaFileSystem> fs =
        std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    std::shared_ptr<vl::MediaCache> cache =
        std::make_shared<vl::MediaCache>(fs, vl::SecureMediaKeyStore(*store), radice.filePath("privata"));
    std::shared_ptr<veltest::DestinazioneInMemoria> drive = std::make_shared<veltest::DestinazioneInMemoria>("drive");
    QString progetti = radice.filePath("progetti");
    QList<QByteArray> inviati;

    Installazione()
    {
        // Full 5 and incremental 6 (which deletes media b), sealed under kCodice.
        const nlohmann::ordered_json meta{{"chiave_cache_media", kChiaveCatena.toStdString()},
                                          {"chiavi_cache_ereditate", {"vecchia", 3}}};
        drive->file.insert(veltest::nomeCatena(5),
                           snapshotReinstallo(5, 0,
                                              {voceDi("indice/studio.json", "{\"clienti\":[]}", meta),
                                               voceDi("media/a", "media a"), voceDi("media/b", "media b"),
                                               voceDi("progetti/cartella/p.txt", "p dal backup"),
                                               voceDi("progetti/q.txt", "q dal backup")},
                                              {}, veltest::kCodice));
        drive->file.insert(veltest::nomeCatena(6),
                           snapshotReinstallo(6, 5, {voceDi("indice/assente.json", "{}", meta)}, {"media/b"},
                                              veltest::kCodice));
        scrivi(progetti + "/q.txt", "q locale");
    }

    vl::RipristinoDopoReinstallazione restauratore(bool conProgetti = true)
    {
        QList<QByteArray>* corpi = &inviati;
        auto server = std::make_shared<vl::RipristinoStudioServer>(
            [corpi](QString, QByteArray corpo) -> QCoro::Task<std::optional<vl::RispostaRimessaStudio>> {
                corpi->append(corpo);
                co_return vl::RispostaRimessaStudio{200, QByteArray(R"({"ok":true})")};
            });
        std::optional<QString> cartella;
        if (conProgetti)
            cartella = progetti;
        return vl::RipristinoDopoReinstallazione(vl::BackupDeposito({drive}), cache, fs, cartella, server);
    }
};

TEST(RipristinoDopoReinstallazione, PreviousCodeOpensTheChainAndOnlyMissingFilesComeBack)
{
    Installazione inst;
    vl::RipristinoDopoReinstallazione r = inst.restauratore();
    const std::optional<vl::PropostaRipristino> proposta = veltest::waitOrThrow(
        r.valuta(true, QString::fromLatin1(veltest::kAltroCodice), {QString::fromLatin1(veltest::kCodice)},
                 QByteArray(16, '\x11'), kStudioReinstallo));
    ASSERT_TRUE(proposta.has_value());
    EXPECT_EQ(proposta->catena.size(), 2);
    EXPECT_EQ(proposta->chiaveMadreDaInstallare, std::optional(kChiaveCatena));
    EXPECT_EQ(proposta->chiaviEreditateDaAggiungere, QStringList{"vecchia"});
    EXPECT_EQ(proposta->mediaMancanti, 1);
    EXPECT_EQ(proposta->progettiMancanti, 1);
    EXPECT_FALSE(proposta->depositoMancante);
    EXPECT_TRUE(proposta->studioOfferto);

    const vl::EsitoRipristinoAggiuntivo esito = veltest::waitOrThrow(r.esegui(*proposta));
    EXPECT_EQ(esito.mediaScritti, 1);
    EXPECT_EQ(esito.progettiScritti, 1);
    ASSERT_TRUE(esito.studio.has_value());
    EXPECT_EQ(esito.studio->motivo, vl::MotivoRimessaStudio::rimesso);
    EXPECT_EQ(inst.inviati, QList<QByteArray>{"{\"clienti\":[]}"});

    const QString cartellaMedia = veltest::waitOrThrow(inst.cache->directory());
    EXPECT_EQ(leggi(cartellaMedia + "/a"), QByteArray("media a"));
    EXPECT_FALSE(QFileInfo::exists(cartellaMedia + "/b"));
    EXPECT_EQ(leggi(inst.progetti + "/cartella/p.txt"), QByteArray("p dal backup"));
    EXPECT_EQ(leggi(inst.progetti + "/q.txt"), QByteArray("q locale"));
    EXPECT_EQ(veltest::waitOrThrow(inst.cache->chiaveMadreSeEsiste()), std::optional(kChiaveCatena));
}

TEST(RipristinoDopoReinstallazione, NothingMissingGivesNoProposalUnlessAskedByHand)
{
    Installazione inst;
    vl::RipristinoDopoReinstallazione r = inst.restauratore(false);
    const QString cartellaMedia = veltest::waitOrThrow(inst.cache->directory());
    scrivi(cartellaMedia + "/a", "già qui");
    const QString codice = QString::fromLatin1(veltest::kCodice);
    EXPECT_FALSE(veltest::waitOrThrow(r.valuta(false, codice, {}, QByteArray(16, '\x11'), kStudioReinstallo)));
    const std::optional<vl::PropostaRipristino> aMano =
        veltest::waitOrThrow(r.valuta(true, codice, {}, QByteArray(16, '\x11'), kStudioReinstallo));
    ASSERT_TRUE(aMano.has_value());
    EXPECT_EQ(aMano->mediaMancanti + aMano->progettiMancanti, 0);
    EXPECT_TRUE(aMano->studioOfferto);
    // Wrong codes and another studio open nothing.
    EXPECT_FALSE(veltest::waitOrThrow(
        r.valuta(true, QString::fromLatin1(veltest::kAltroCodice), {}, QByteArray(16, '\x11'), kStudioReinstallo)));
    EXPECT_FALSE(veltest::waitOrThrow(r.valuta(true, codice, {}, QByteArray(16, '\x11'), QByteArray(16, '\x33'))));
}

struct PreferenzeDiProva {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    PreferenzeDiProva() { vl::DevicePreferences::setInstance(prefs.get()); }
    ~PreferenzeDiProva() { vl::DevicePreferences::setInstance(nullptr); }
};

TEST(RipristinoAllAvvioVault, AlignRetriesThenProposalIsAskedAndCheckedOnce)
{
    PreferenzeDiProva prefs;
    int tentativi = 0;
    int successoAl = 3;
    QList<std::chrono::milliseconds> pause;
    int valutazioni = 0;
    std::optional<bool> risposta = true;
    int esecuzioni = 0;
    auto oggetto = std::make_shared<vl::RipristinoAllAvvioVault>(
        [&]() -> QCoro::Task<bool> { co_return ++tentativi == successoAl; },
        [&]() -> QCoro::Task<std::optional<vl::PropostaRipristino>> {
            ++valutazioni;
            vl::PropostaRipristino p;
            p.mediaMancanti = 2;
            co_return p;
        },
        [&](vl::PropostaRipristino p) -> QCoro::Task<vl::EsitoRipristinoAggiuntivo> {
            ++esecuzioni;
            co_return vl::EsitoRipristinoAggiuntivo{p.mediaMancanti, 0, false, std::nullopt};
        },
        [&](QWidget*, vl::PropostaRipristino) -> QCoro::Task<std::optional<bool>> { co_return risposta; },
        [&](std::chrono::milliseconds d) -> QCoro::Task<> {
            pause.append(d);
            co_return;
        });

    EXPECT_TRUE(veltest::waitOrThrow(oggetto->allinea()));
    EXPECT_EQ(tentativi, 3);
    EXPECT_EQ(pause, (QList<std::chrono::milliseconds>{std::chrono::seconds(5), std::chrono::seconds(5)}));
    tentativi = 0;
    successoAl = 99;
    pause.clear();
    EXPECT_FALSE(veltest::waitOrThrow(oggetto->allinea()));
    EXPECT_EQ(tentativi, 4);
    EXPECT_EQ(pause.size(), 3);

    ASSERT_TRUE(veltest::waitOrThrow(oggetto->daProporre()));
    using R = vl::RipristinoAllAvvio::Risposta;
    const struct {
        std::optional<bool> risposta;
        R attesa;
        int esecuzioni;
    } casi[] = {{std::nullopt, R::nonRiuscito, 0}, {false, R::rifiutato, 0}, {true, R::ripristinato, 1}};
    for (const auto& caso : casi) {
        risposta = caso.risposta;
        esecuzioni = 0;
        EXPECT_EQ(veltest::waitOrThrow(oggetto->chiediRipristino(nullptr)), caso.attesa);
        EXPECT_EQ(esecuzioni, caso.esecuzioni);
    }
    oggetto->segnaControllato();
    EXPECT_EQ(prefs.prefs->getBool(vl::kPrefRipristinoControllato), std::optional(true));
    EXPECT_FALSE(veltest::waitOrThrow(oggetto->daProporre()));
    EXPECT_EQ(valutazioni, 1);
}

} // namespace ripristino_dopo_reinstallazione_test
