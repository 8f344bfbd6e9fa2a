#include "vl_studio/core/vault/vault_all_avvio.h"

#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/vault/controllore_backup.h"
#include "vl_studio/core/vault/corsa_backup.h"
#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include "platform/prefs/preferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vault_all_avvio_test {

const QByteArray kFoto("la foto del cliente");
const QString kRiferimento = QStringLiteral("blob-cliente-1");

struct PreferenzeDiProva {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    PreferenzeDiProva() { vl::DevicePreferences::setInstance(prefs.get()); }
    ~PreferenzeDiProva() { vl::DevicePreferences::setInstance(nullptr); }
};

// The back end's custody of the recovery code, one for the studio's installations.
struct CustodiaFinta {
    std::optional<nlohmann::ordered_json> custodia;

    vl::InvioCustodia invio()
    {
        return [this](QString metodo, QString, nlohmann::ordered_json dati)
                       -> QCoro::Task<std::optional<vl::RispostaHttpCustodia>> {
            nlohmann::ordered_json corpo = {{"ok", true}};
            if (metodo == QStringLiteral("POST"))
                custodia = nlohmann::ordered_json{{"codice", dati["codice"]}, {"vault_studio_id", dati["vault_studio_id"]}};
            else
                corpo["custodia"] = custodia ? *custodia : nlohmann::ordered_json();
            co_return vl::RispostaHttpCustodia{200, corpo};
        };
    }
};

// One installation of the application: its own folders, secure store and media cache, and
// the studio's shared destination and custody.
struct Installazione {
    QTemporaryDir radice;
    std::shared_ptr<vl::IoMediaFileSystem> fs =
            std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    std::shared_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    std::shared_ptr<vl::MediaCache> cache =
            std::make_shared<vl::MediaCache>(fs, vl::SecureMediaKeyStore(*store), radice.filePath("privata"));
    std::shared_ptr<vl::AzioniBackup> azioni;

    Installazione(std::shared_ptr<vl::BackupTarget> destinazione, CustodiaFinta& custodia)
    {
        vl::DipendenzeAzioniBackup dip;
        dip.archivio = store;
        dip.fileSystem = fs;
        dip.cache = cache;
        dip.esportazione = []() -> QCoro::Task<vl::EsportazioneEsito> {
            co_return vl::EsportazioneEsito{vl::EsportazioneMotivo::rottaAssente, std::nullopt, std::nullopt, {},
                                            std::nullopt};
        };
        dip.custodiaServer = std::make_shared<const vl::HttpCustodiaServer>(
                custodia.invio(), []() -> QCoro::Task<QString> { co_return QStringLiteral("dispositivo-roster"); });
        dip.accesa = [](QString) -> QCoro::Task<bool> { co_return true; };
        dip.tutte = [destinazione] { return QList<std::shared_ptr<vl::BackupTarget>>{destinazione}; };
        dip.postiChiave = [] { return QList<std::shared_ptr<vl::PortaChiaveCloud>>{}; };
        azioni = std::make_shared<vl::AzioniBackup>(std::move(dip));
    }

    void mettiFoto()
    {
        veltest::waitOrThrow(cache->put(kRiferimento, vl::makeMemoryByteSource({kFoto}), kFoto.size()));
    }
};

struct Registro {
    int azioniChieste = 0;
    int presenze = 0;
    int domande = 0;
    std::optional<vl::PropostaRipristino> proposta;
};

vl::DipendenzeVaultAllAvvio dipendenze(Installazione& installazione, Registro& registro, bool attivo = true)
{
    vl::DipendenzeVaultAllAvvio dip;
    dip.attivo = [attivo] { return attivo; };
    dip.azioni = [azioni = installazione.azioni, &registro] {
        ++registro.azioniChieste;
        return azioni;
    };
    dip.domanda = [&registro](QWidget*, vl::PropostaRipristino proposta) -> QCoro::Task<std::optional<bool>> {
        ++registro.domande;
        registro.proposta = std::move(proposta);
        co_return true;
    };
    dip.pausa = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    return dip;
}

qint64 oraMs(qint64 indietroOre)
{
    return QDateTime::currentMSecsSinceEpoch() - indietroOre * 3600 * 1000;
}

// The studio's first installation: a photo in its cache, its key aligned (the back end now
// keeps the code) and one backup of it on the shared destination.
struct PrimaInstallazione {
    Installazione installazione;
    Registro registro;
    vl::VaultAllAvvio vault;

    PrimaInstallazione(std::shared_ptr<vl::BackupTarget> destinazione, CustodiaFinta& custodia)
        : installazione(std::move(destinazione), custodia)
        , vault(dipendenze(installazione, registro))
    {
        installazione.mettiFoto();
    }

    // Answers the restore object of that sign-in.
    std::shared_ptr<vl::RipristinoAllAvvio> allineaEFaiIlBackup()
    {
        const std::shared_ptr<vl::RipristinoAllAvvio> ripristino = vault.ripristino();
        EXPECT_TRUE(ripristino && veltest::waitOrThrow(ripristino->allinea()));
        veltest::waitOrThrow(vault.controllore().backupAdesso());
        return ripristino;
    }
};

TEST(VaultAllAvvio, TheDailyBackupRunsHereOnlyWhenThisDeviceShouldMakeIt)
{
    const struct {
        const char* nome;
        std::optional<vl::RispostaPrincipale> risposta;
        bool backup;
    } casi[] = {
            {"nobody asked", std::nullopt, true},
            {"no answer", vl::RispostaPrincipale{false, false, std::nullopt, std::nullopt}, true},
            {"this device is the principal", vl::RispostaPrincipale{true, true, oraMs(1), oraMs(1)}, true},
            {"principal seen lately, cloud fresh", vl::RispostaPrincipale{true, false, oraMs(48), oraMs(47)}, false},
            {"principal seen lately, no cloud known", vl::RispostaPrincipale{true, false, oraMs(48), std::nullopt}, false},
            {"principal's cloud copy two days old", vl::RispostaPrincipale{true, false, oraMs(48), oraMs(49)}, true},
            {"principal not seen for a week", vl::RispostaPrincipale{true, false, oraMs(24 * 7 + 1), std::nullopt}, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CustodiaFinta custodia;
        auto destinazione = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"));
        Installazione installazione(destinazione, custodia);
        Registro registro;
        vl::DipendenzeVaultAllAvvio dip = dipendenze(installazione, registro);
        if (caso.risposta) {
            dip.presenza = [&registro, risposta = *caso.risposta]() -> QCoro::Task<vl::RispostaPrincipale> {
                ++registro.presenze;
                co_return risposta;
            };
        }
        vl::VaultAllAvvio vault(std::move(dip));

        veltest::waitOrThrow(vault.alGiorno().seTocca());

        EXPECT_EQ(destinazione->file.size(), caso.backup ? 1 : 0);
        EXPECT_EQ(registro.presenze, caso.risposta ? 1 : 0);
        // The run is the controller's "back up now": its result view is what the settings show.
        const std::optional<vl::EsitoBackupVista>& vista = vault.controllore().stato().esitoBackup;
        ASSERT_EQ(vista.has_value(), caso.backup);
        if (vista) {
            EXPECT_TRUE(vista->raggiunto);
            EXPECT_EQ(vista->chiaveMessaggio, QStringLiteral("settings.backup_result_ok"));
        }
        EXPECT_FALSE(vault.alGiorno().inCorso());
    }
}

TEST(VaultAllAvvio, TheDailyBackupNeverRunsBesideAnotherBackup)
{
    CustodiaFinta custodia;
    auto destinazione = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"));
    Installazione installazione(destinazione, custodia);
    Registro registro;
    vl::VaultAllAvvio vault(dipendenze(installazione, registro));
    {
        // A backup the user started holds the process's one permit.
        const vl::CorsaBackup::Permesso permesso = vl::CorsaBackup::prendi();
        veltest::waitOrThrow(vault.alGiorno().seTocca());
    }
    EXPECT_TRUE(destinazione->file.isEmpty());
    EXPECT_FALSE(vault.controllore().stato().esitoBackup.has_value());
    EXPECT_TRUE(vault.alGiorno().ultimoTentativo().has_value());
    EXPECT_FALSE(vl::CorsaBackup::inCorso());
}

TEST(VaultAllAvvio, SignedOutOrInTheDemoTheVaultDoesNothing)
{
    CustodiaFinta custodia;
    auto destinazione = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"));
    Installazione installazione(destinazione, custodia);
    Registro registro;
    vl::DipendenzeVaultAllAvvio dip = dipendenze(installazione, registro, false);
    dip.presenza = [&registro]() -> QCoro::Task<vl::RispostaPrincipale> {
        ++registro.presenze;
        co_return vl::RispostaPrincipale{};
    };
    vl::VaultAllAvvio vault(std::move(dip));
    vl::DipendenzeRipristino radice;
    vault.collega(radice);

    ASSERT_TRUE(radice.ripristino && radice.backupDelGiorno);
    EXPECT_EQ(radice.ripristino(), nullptr);
    radice.backupDelGiorno();
    EXPECT_FALSE(vault.alGiorno().inCorso());
    EXPECT_EQ(registro.azioniChieste, 0);
    EXPECT_EQ(registro.presenze, 0);
    EXPECT_TRUE(destinazione->file.isEmpty());
}

TEST(VaultAllAvvio, AReinstalledDeviceIsOfferedItsMissingPhotosOnceAndGetsThemBack)
{
    CustodiaFinta custodia;
    auto destinazione = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"));
    using R = vl::RipristinoAllAvvio::Risposta;

    PrimaInstallazione prima(destinazione, custodia);
    {
        PreferenzeDiProva prefs;
        const std::shared_ptr<vl::RipristinoAllAvvio> ripristino = prima.allineaEFaiIlBackup();
        ASSERT_TRUE(custodia.custodia.has_value());
        ASSERT_EQ(destinazione->file.size(), 1);
        // Its own photos are safe in that backup: nothing to propose, and the check is done.
        EXPECT_FALSE(veltest::waitOrThrow(ripristino->daProporre()));
        EXPECT_EQ(prima.registro.domande, 0);
        EXPECT_TRUE(vl::DevicePreferences::instance().getBool(QString::fromLatin1(vl::kPrefRipristinoControllato)).value_or(false));
    }

    // The same studio installed afresh: only the recovery code's custody and the backup remain.
    Installazione dopo(destinazione, custodia);
    Registro registroDopo;
    vl::VaultAllAvvio vaultDopo(dipendenze(dopo, registroDopo));
    PreferenzeDiProva prefs;
    const std::shared_ptr<vl::RipristinoAllAvvio> ripristino = vaultDopo.ripristino();
    ASSERT_TRUE(ripristino);
    ASSERT_TRUE(veltest::waitOrThrow(ripristino->allinea()));
    ASSERT_TRUE(veltest::waitOrThrow(ripristino->daProporre()));
    EXPECT_EQ(veltest::waitOrThrow(ripristino->chiediRipristino(nullptr)), R::ripristinato);
    ripristino->segnaControllato();
    EXPECT_EQ(registroDopo.domande, 1);
    ASSERT_TRUE(registroDopo.proposta.has_value());
    EXPECT_EQ(registroDopo.proposta->mediaMancanti, 1);
    EXPECT_EQ(veltest::waitOrThrow(dopo.cache->readBytes(kRiferimento)), kFoto);

    // The next sign-in finds the check done and asks nothing.
    const std::shared_ptr<vl::RipristinoAllAvvio> ancora = vaultDopo.ripristino();
    EXPECT_FALSE(veltest::waitOrThrow(ancora->daProporre()));
    EXPECT_EQ(registroDopo.domande, 1);
}

TEST(VaultAllAvvio, WithoutABackupOrWithTheAutomaticProposalOffNothingIsAsked)
{
    for (const bool automatica : {true, false}) {
        SCOPED_TRACE(automatica ? "no backup anywhere" : "automatic proposal off");
        CustodiaFinta custodia;
        auto destinazione = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"));
        if (!automatica) {
            // A backup that would have something to give back.
            PrimaInstallazione prima(destinazione, custodia);
            PreferenzeDiProva prefs;
            prima.allineaEFaiIlBackup();
            ASSERT_EQ(destinazione->file.size(), 1);
        }
        Installazione nuova(destinazione, custodia);
        Registro registro;
        vl::DipendenzeVaultAllAvvio dip = dipendenze(nuova, registro);
        dip.propostaAutomatica = automatica;
        vl::VaultAllAvvio vault(std::move(dip));
        PreferenzeDiProva prefs;
        const std::shared_ptr<vl::RipristinoAllAvvio> ripristino = vault.ripristino();
        ASSERT_TRUE(veltest::waitOrThrow(ripristino->allinea()));
        EXPECT_FALSE(veltest::waitOrThrow(ripristino->daProporre()));
        EXPECT_EQ(registro.domande, 0);
        EXPECT_TRUE(vl::DevicePreferences::instance().getBool(QString::fromLatin1(vl::kPrefRipristinoControllato)).value_or(false));
    }
}

TEST(TestoDomandaRipristino, ListsWhatWouldComeBackInOrder)
{
    const auto testo = [](QString chiave) -> QString {
        if (chiave.endsWith(QStringLiteral("_testo")))
            return QStringLiteral("Mancano: {elenco}.");
        if (chiave.endsWith(QStringLiteral("_disegni")))
            return QStringLiteral("{n} disegni ({n})");
        if (chiave.endsWith(QStringLiteral("_foto")))
            return QStringLiteral("{n} foto");
        return chiave.section(QLatin1Char('_'), -1);
    };
    vl::PropostaRipristino proposta;
    proposta.progettiMancanti = 3;
    proposta.depositoMancante = true;
    EXPECT_EQ(vl::testoDomandaRipristino(proposta, testo), QStringLiteral("Mancano: 3 disegni (3), schede."));
    proposta.mediaMancanti = 12;
    proposta.studioOfferto = true;
    EXPECT_EQ(vl::testoDomandaRipristino(proposta, testo),
              QStringLiteral("Mancano: 12 foto, 3 disegni (3), schede, studio."));
}

} // namespace vault_all_avvio_test
