#include "vel_impronta/account/account_ricordati_accesso.h"
#include "vel_impronta/account/elenco_account_ricordati.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/prefs/preferences.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vel_impronta/support/porta_di_prova.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace account_ricordati_test {

namespace {

using velimp::ChiaveImpronta;
using Json = nlohmann::ordered_json;

class FacoltaFissa final : public velimp::FacoltaBiometrica {
public:
    bool supporta = true;
    bool risposta = true;
    int prompt = 0;
    QCoro::Task<bool> dispositivoSupportato() override { co_return supporta; }
    QCoro::Task<bool> autentica(QString) override
    {
        ++prompt;
        co_return risposta;
    }
};

velimp::TestiAccountRicordati testi()
{
    velimp::TestiAccountRicordati t;
    t.titolo = QStringLiteral("Accounts");
    t.togli = QStringLiteral("Remove");
    t.togliConferma = [](const QString& nome) { return QStringLiteral("Remove %1?").arg(nome); };
    t.annulla = QStringLiteral("Cancel");
    t.togliSi = QStringLiteral("Yes");
    t.oppure = QStringLiteral("or");
    t.tipo = [](const QString& tipo) { return QStringLiteral("[%1]").arg(tipo); };
    t.motivoAccount = [](const QString& nome) { return QStringLiteral("Sign in to %1").arg(nome); };
    t.chiaveTolta = QStringLiteral("gone");
    t.nonRiuscito = QStringLiteral("failed");
    return t;
}

ChiaveImpronta chiave(const QString& id, const QString& nome, const QString& studio = QStringLiteral("nord"), qint64 usato = 1)
{
    const QString seme = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    return ChiaveImpronta{id, seme, id + QStringLiteral("@x.it"), studio, nome, QStringLiteral("scuola"), usato};
}

QString avatarDi(QWidget& root, const QString& id)
{
    auto* tile = root.findChild<QFrame*>(QStringLiteral("entra_account_") + id);
    return tile ? tile->findChild<QLabel*>(QStringLiteral("account_avatar"))->text() : QString();
}

TEST(ElencoAccountRicordatiTest, RowsNameAndDrawEachAccount)
{
    struct Caso {
        const char* nome;
        ChiaveImpronta chiave;
        QString nomeMostrato;
        QString avatar;
    };
    const Caso casi[] = {
        {"name", chiave(QStringLiteral("a"), QStringLiteral("  studio nord ")), QStringLiteral("studio nord"), QStringLiteral("S")},
        {"blank name shows the studio id", chiave(QStringLiteral("b"), QStringLiteral("   "), QStringLiteral("atelier")),
         QStringLiteral("atelier"), QStringLiteral("A")},
        {"emoji with modifier stays whole", chiave(QStringLiteral("c"), QStringLiteral("\U0001F44D\U0001F3FD Ink")),
         QStringLiteral("\U0001F44D\U0001F3FD Ink"), QStringLiteral("\U0001F44D\U0001F3FD")},
        {"nothing at all", chiave(QStringLiteral("d"), QString(), QString()), QString(), QStringLiteral("?")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        velimp::ElencoAccountRicordati elenco({}, {});
        elenco.setDati({caso.chiave}, testi(), std::nullopt);
        EXPECT_EQ(velimp::nomeAccount(caso.chiave), caso.nomeMostrato);
        EXPECT_EQ(avatarDi(elenco, caso.chiave.keyId), caso.avatar);
        auto* tile = elenco.findChild<QFrame*>(QStringLiteral("entra_account_") + caso.chiave.keyId);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("account_tipo"))->text(), QStringLiteral("[scuola]"));
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("account_email"))->text(), caso.chiave.keyId + QStringLiteral("@x.it"));
    }
}

TEST(ElencoAccountRicordatiTest, NoKeysShowNothing)
{
    QWidget pagina;
    auto* elenco = new velimp::ElencoAccountRicordati({}, {}, &pagina);
    elenco->setDati({chiave(QStringLiteral("a"), QStringLiteral("A"))}, testi(), std::nullopt);
    pagina.show();
    EXPECT_TRUE(elenco->isVisible());
    elenco->setDati({}, testi(), std::nullopt);
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_EQ(pagina.findChild<QWidget*>(QStringLiteral("account_ricordati")), nullptr);
    EXPECT_EQ(pagina.findChild<QLabel*>(QStringLiteral("account_titolo")), nullptr);
    EXPECT_EQ(pagina.findChild<QLabel*>(QStringLiteral("account_oppure")), nullptr);
}

TEST(ElencoAccountRicordatiTest, WhileASignInRunsTapsAndMenusDoNothing)
{
    QStringList entrate;
    velimp::ElencoAccountRicordati elenco([&entrate](const ChiaveImpronta& c) { entrate << c.keyId; }, {});
    elenco.setDati({chiave(QStringLiteral("a"), QStringLiteral("A")), chiave(QStringLiteral("b"), QStringLiteral("B"))},
                   testi(), QStringLiteral("a"));
    elenco.show();
    auto* tileB = elenco.findChild<QFrame*>(QStringLiteral("entra_account_b"));
    QTest::mouseClick(tileB, Qt::LeftButton);
    EXPECT_TRUE(entrate.isEmpty());
    EXPECT_FALSE(elenco.findChild<QToolButton*>(QStringLiteral("menu_account_b"))->isEnabled());
    EXPECT_TRUE(elenco.findChild<QFrame*>(QStringLiteral("entra_account_a"))->findChild<QProgressBar*>());
    EXPECT_FALSE(tileB->findChild<QProgressBar*>());

    elenco.setDati({chiave(QStringLiteral("a"), QStringLiteral("A")), chiave(QStringLiteral("b"), QStringLiteral("B"))},
                   testi(), std::nullopt);
    QTest::mouseClick(elenco.findChild<QFrame*>(QStringLiteral("entra_account_b")), Qt::LeftButton);
    EXPECT_EQ(entrate, QStringList{QStringLiteral("b")});
}

TEST(ElencoAccountRicordatiTest, OnlyAConfirmedRemovalForgets)
{
    struct Caso {
        const char* nome;
        bool conferma;
    };
    for (const Caso caso : {Caso{"cancelled", false}, Caso{"confirmed", true}}) {
        SCOPED_TRACE(caso.nome);
        QStringList tolte;
        QString corpoVisto;
        velimp::ElencoAccountRicordati elenco({}, [&tolte](const ChiaveImpronta& c) { tolte << c.keyId; });
        const bool risposta = caso.conferma;
        elenco.setChiediConferma([&corpoVisto, risposta](QString, QString corpo, QString, QString) -> QCoro::Task<bool> {
            corpoVisto = corpo;
            co_return risposta;
        });
        elenco.setDati({chiave(QStringLiteral("a"), QStringLiteral("Nord"))}, testi(), std::nullopt);
        auto* menu = elenco.findChild<QToolButton*>(QStringLiteral("menu_account_a"))->menu();
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Remove"));
        menu->actions().first()->trigger();
        veltest::waitUntil([&] { return !corpoVisto.isEmpty(); });
        EXPECT_EQ(corpoVisto, QStringLiteral("Remove Nord?"));
        EXPECT_EQ(tolte, caso.conferma ? QStringList{QStringLiteral("a")} : QStringList{});
    }
}

TEST(ElencoAccountRicordatiTest, TheInWindowDialogConfirmsByItsKey)
{
    QWidget finestra;
    finestra.resize(600, 600);
    QStringList tolte;
    auto* elenco = new velimp::ElencoAccountRicordati({}, [&tolte](const ChiaveImpronta& c) { tolte << c.keyId; }, &finestra);
    elenco->setDati({chiave(QStringLiteral("a"), QStringLiteral("Nord"))}, testi(), std::nullopt);
    finestra.show();
    elenco->findChild<QToolButton*>(QStringLiteral("menu_account_a"))->menu()->actions().first()->trigger();
    QPushButton* si = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] { return (si = finestra.findChild<QPushButton*>(QStringLiteral("togli_account_conferma"))) != nullptr; }));
    QTest::mouseClick(si, Qt::LeftButton);
    EXPECT_TRUE(veltest::waitUntil([&] { return !tolte.isEmpty(); }));
    EXPECT_EQ(tolte, QStringList{QStringLiteral("a")});
}

class AccessoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("Nord"))});
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; }, std::make_shared<velimp::SbloccoDiSistema>(m_facolta));
        veltest::waitOrThrow(m_controller->carica());
    }

    std::unique_ptr<velimp::AccountRicordatiAccesso> widget(bool accesso = true)
    {
        velimp::ServizioImprontaAccesso::Accedi accedi = [accesso](Json) -> QCoro::Task<bool> { co_return accesso; };
        auto w = std::make_unique<velimp::AccountRicordatiAccesso>(&m_servizio, m_controller.get(), testi(), accedi,
                                                                   [this](const QString& t) { m_avvisi << t; });
        w->show();
        return w;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::shared_ptr<FacoltaFissa> m_facolta = std::make_shared<FacoltaFissa>();
    std::shared_ptr<veltest::ArchivioDiProva> m_archivio = std::make_shared<veltest::ArchivioDiProva>();
    std::shared_ptr<veltest::PortaDiProva> m_porta = std::make_shared<veltest::PortaDiProva>();
    velimp::ServizioImprontaAccesso m_servizio{m_archivio, m_porta};
    std::unique_ptr<velimp::ImprontaController> m_controller;
    QStringList m_avvisi;
};

TEST_F(AccessoTest, NothingWithoutBiometricSupport)
{
    m_facolta->supporta = false;
    veltest::waitOrThrow(m_controller->carica());
    auto w = widget();
    veltest::waitOrThrow(m_servizio.carica());
    EXPECT_EQ(m_servizio.account().size(), 1);
    EXPECT_FALSE(w->elenco()->isVisible());
}

TEST_F(AccessoTest, SignInOutcomesAndTheirNotices)
{
    struct Caso {
        const char* nome;
        bool confermato;
        const char* rifiuto;
        QStringList avvisi;
        int righe;
    };
    const Caso casi[] = {
        {"signed in", true, "", {}, 1},
        {"prompt cancelled", false, "", {}, 1},
        {"key removed on the back end", true, "key_unknown", {QStringLiteral("gone")}, 0},
        {"other failure", true, "http_500", {QStringLiteral("failed")}, 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        m_avvisi.clear();
        m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("Nord"))});
        m_porta->fallimenti.clear();
        if (*caso.rifiuto)
            m_porta->rifiuta(QStringLiteral("sfida"), QString::fromLatin1(caso.rifiuto));
        m_facolta->risposta = caso.confermato;
        velimp::ServizioImprontaAccesso servizio(m_archivio, m_porta);
        velimp::ServizioImprontaAccesso::Accedi accedi = [](Json) -> QCoro::Task<bool> { co_return true; };
        velimp::AccountRicordatiAccesso w(&servizio, m_controller.get(), testi(), accedi,
                                          [this](const QString& t) { m_avvisi << t; });
        w.show();
        ASSERT_TRUE(veltest::waitUntil([&] { return w.findChild<QFrame*>(QStringLiteral("entra_account_a")) != nullptr; }));
        const int prompt = m_facolta->prompt;
        veltest::waitOrThrow(w.entra(servizio.account().first()));
        // A quick sign-in always asks the system.
        EXPECT_EQ(m_facolta->prompt, prompt + 1);
        EXPECT_FALSE(w.chiaveInCorso().has_value());
        EXPECT_EQ(m_avvisi, caso.avvisi);
        EXPECT_EQ(servizio.account().size(), caso.righe);
        EXPECT_EQ(w.findChild<QFrame*>(QStringLiteral("entra_account_a")) != nullptr, caso.righe == 1);
    }
}

} // namespace

} // namespace account_ricordati_test
