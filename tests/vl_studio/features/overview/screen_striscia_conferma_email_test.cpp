#include "screen_test_support.h"

#include "tests/support/fake_back_end.h"

#include "vl_studio/features/overview/screen/striscia_conferma_email.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QLineEdit>

namespace screen_striscia_conferma_email_test {

using screentest::Json;

QString tra(qint64 secondi)
{
    return QDateTime::currentDateTimeUtc().addSecs(secondi).toString(Qt::ISODate);
}

TEST(ConfermaEmailStato, DaysLeftRoundUpWholeHours)
{
    const QDateTime ora = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
    const struct {
        qint64 secondi;
        int giorni;
    } casi[] = {{23 * 3600, 1}, {24 * 3600, 1}, {25 * 3600, 2}, {49 * 3600, 3}, {59 * 60, 0}, {-3600, 0}};
    for (const auto& c : casi) {
        vl::overview::StatoConfermaEmail stato;
        stato.entro = ora.addSecs(c.secondi);
        EXPECT_EQ(stato.giorniRimasti(ora), c.giorni) << c.secondi;
    }
    EXPECT_EQ(vl::overview::StatoConfermaEmail{}.giorniRimasti(ora), 0) << "no deadline";
}

TEST(ConfermaEmailStato, ReadsTheAnswerOfMe)
{
    const struct {
        Json me;
        bool daConfermare;
    } casi[] = {{{{"email_da_confermare", true}}, true}, {{{"email_da_confermare", 1}}, true},
                {{{"email_da_confermare", "1"}}, true}, {{{"email_da_confermare", "true"}}, true},
                {{{"email_da_confermare", false}}, false}, {{{"email_da_confermare", "yes"}}, false},
                {Json::object(), false}};
    for (const auto& c : casi)
        EXPECT_EQ(vl::overview::StatoConfermaEmail::daMe(c.me).daConfermare, c.daConfermare) << c.me.dump();
    const vl::overview::StatoConfermaEmail stato =
        vl::overview::StatoConfermaEmail::daMe({{"email", " a@b.it "}, {"verifica_entro", "not a date"}});
    EXPECT_EQ(stato.email, QStringLiteral("a@b.it"));
    EXPECT_FALSE(stato.entro.has_value());
}

class StrisciaConferma : public screentest::Schermo {
protected:
    vl::overview::StrisciaConfermaEmail* striscia(vl::AuthState stato)
    {
        auto& c = avvia(std::move(stato));
        auto* s = new vl::overview::StrisciaConfermaEmail(c, root.get());
        s->setGeometry(0, 0, 600, 140);
        return s;
    }
    QString testo(vl::overview::StrisciaConfermaEmail* s)
    {
        return s->findChildren<vl::VelTesto*>().at(1)->text();
    }
};

TEST_F(StrisciaConferma, ShowsTheDaysLeftForAnUnconfirmedAccount)
{
    const struct {
        qint64 secondi;
        const char* testo;
    } casi[] = {{30 * 3600 + 60, "confirm a@b.it within 2 days"},
                {20 * 3600, "confirm a@b.it today"},
                {-3600, "confirm a@b.it within 0 days"}};
    for (const auto& c : casi) {
        backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", "1"},
                                                                      {"verifica_entro", tra(c.secondi).toStdString()},
                                                                      {"email", "a@b.it"}});
        auto* s = striscia(screentest::studioEntrato());
        ASSERT_TRUE(veltest::waitUntil([&] { return s->isVisible(); })) << c.testo;
        EXPECT_EQ(testo(s), QString::fromUtf8(c.testo));
        delete s;
    }
}

TEST_F(StrisciaConferma, NothingToConfirmTakesNoRoom)
{
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", false}});
    auto* s = striscia(screentest::studioEntrato());
    // The strip follows the state as it arrives: once the state is no longer loading, the strip
    // shows what it will show.
    ASSERT_TRUE(veltest::waitUntil([&] { return !container->read(vl::overview::statoConfermaEmailProvider).isLoading(); }));
    EXPECT_EQ(backEnd->quante(QStringLiteral("GET /auth/me")), 1);
    EXPECT_FALSE(s->isVisible());
    delete s;

    auto* artista = striscia(screentest::artistaEntrato());
    ASSERT_TRUE(veltest::waitUntil([&] { return !container->read(vl::overview::statoConfermaEmailProvider).isLoading(); }));
    EXPECT_FALSE(artista->isVisible());
    EXPECT_EQ(backEnd->quante(QStringLiteral("GET /auth/me")), 1) << "an artist is not asked";
}

TEST_F(StrisciaConferma, TheSignedInAddressStandsInForAMissingOne)
{
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", true}});
    auto* s = striscia(screentest::studioEntrato(QStringLiteral("io@studio.it")));
    ASSERT_TRUE(veltest::waitUntil([&] { return s->isVisible(); }));
    EXPECT_EQ(s->stato().email, QStringLiteral("io@studio.it"));
}

TEST_F(StrisciaConferma, ResendPostsTheAddressAndTellsHowItWent)
{
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", true}, {"email", "a@b.it"}});
    auto* s = striscia(screentest::studioEntrato());
    ASSERT_TRUE(veltest::waitUntil([&] { return s->isVisible(); }));

    backEnd->risposte.insert(QStringLiteral("POST /auth/resend-verification"), Json{{"ok", true}});
    clicca(QStringLiteral("striscia_conferma_rimanda"));
    ASSERT_TRUE(veltest::waitUntil([&] { return avviso() == QStringLiteral("iscrizione.conferma_rimandata"); }));
    EXPECT_EQ(backEnd->corpi.last(), Json({{"email", "a@b.it"}}));

    backEnd->risposte.remove(QStringLiteral("POST /auth/resend-verification"));
    clicca(QStringLiteral("striscia_conferma_rimanda"));
    ASSERT_TRUE(veltest::waitUntil([&] { return avviso() == QStringLiteral("iscrizione.conferma_rimanda_errore"); }));
    EXPECT_TRUE(s->isVisible()) << "the strip stays";
}

TEST_F(StrisciaConferma, TheSixthDigitChecksTheCodeAndAWrongOneSaysSo)
{
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", true}, {"email", "a@b.it"}});
    auto* s = striscia(screentest::studioEntrato());
    ASSERT_TRUE(veltest::waitUntil([&] { return s->isVisible(); }));
    clicca(QStringLiteral("striscia_conferma_codice"));
    auto* campo = trova<QLineEdit>(QStringLiteral("codice_conferma_campo"));
    ASSERT_NE(campo, nullptr);

    backEnd->risposte.insert(QStringLiteral("POST /auth/verify-email"), Json{{"ok", false}});
    QTest::keyClicks(campo, QStringLiteral("12a34x56"));
    EXPECT_EQ(campo->text(), QStringLiteral("123456")) << "letters are filtered out";
    auto* errore = trova<vl::VelTesto>(QStringLiteral("codice_conferma_errore"));
    ASSERT_TRUE(veltest::waitUntil([&] { return errore->text() == QStringLiteral("iscrizione.codice_sbagliato"); }));
    EXPECT_EQ(backEnd->quante(QStringLiteral("POST /auth/verify-email")), 1) << "no button press needed";
    EXPECT_EQ(campo->text(), QStringLiteral("123456"));

    // The right code: the dialog closes, the user is thanked and the strip re-reads and goes.
    backEnd->risposte.insert(QStringLiteral("POST /auth/verify-email"), Json{{"ok", true}});
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", false}});
    clicca(QStringLiteral("codice_conferma_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return avviso() == QStringLiteral("iscrizione.conferma_fatta"); }));
    EXPECT_EQ(backEnd->corpi.at(backEnd->richieste.lastIndexOf(QStringLiteral("POST /auth/verify-email"))).value("token", ""),
              "123456");
    ASSERT_TRUE(veltest::waitUntil([&] { return !s->isVisible(); }));
    EXPECT_EQ(root->findChild<QLineEdit*>(QStringLiteral("codice_conferma_campo")), nullptr);
}

// The resend goes to a back end on the network that holds its answer far longer than the test
// waits; every failed call the client reports (through the session's hooks) is kept.
class StrisciaConfermaChiusa : public StrisciaConferma {
protected:
    StrisciaConfermaChiusa()
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = rete.origin();
        client = std::make_shared<vl::ApiClient>(config);
        backEnd->allaRete.insert(QStringLiteral("POST /auth/resend-verification"));
    }

    vl::overview::StrisciaConfermaEmail* striscia(vl::AuthState stato)
    {
        vl::AuthServizi servizi;
        servizi.agganciApi.onFailedCall = [this](const QString& code, const QString& path, std::optional<int>) {
            fallite.append(path + QLatin1Char(' ') + code);
        };
        auto& c = avvia(std::move(stato),
                        {vl::authServiziProvider.overrideWithValue(std::make_shared<const vl::AuthServizi>(servizi))});
        auto* s = new vl::overview::StrisciaConfermaEmail(c, root.get());
        s->setGeometry(0, 0, 600, 140);
        return s;
    }

    veltest::FakeBackEnd rete{[](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer held = veltest::answer(200, R"({"ok":true})");
        held.delay = std::chrono::minutes(2);
        return held;
    }};
    QStringList fallite;
};

TEST_F(StrisciaConfermaChiusa, ClosingTheStripCancelsItsResendAndTellsNothing)
{
    backEnd->risposte.insert(QStringLiteral("GET /auth/me"), Json{{"email_da_confermare", true}, {"email", "a@b.it"}});
    QPointer<vl::overview::StrisciaConfermaEmail> s = striscia(screentest::studioEntrato());
    ASSERT_TRUE(veltest::waitUntil([&] { return s->isVisible(); }));
    clicca(QStringLiteral("striscia_conferma_rimanda"));

    delete s.data();
    ASSERT_TRUE(veltest::waitUntil([&] { return !fallite.isEmpty(); })) << "the request was left running";
    EXPECT_EQ(fallite, QStringList{QStringLiteral("/dash/auth/resend-verification annullata")});
    veltest::processPostedEvents();
    EXPECT_EQ(avviso(), QString()) << "neither thanks nor an error for a strip that went";
}

} // namespace screen_striscia_conferma_email_test
