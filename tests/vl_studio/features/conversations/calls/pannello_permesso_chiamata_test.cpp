#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/pannello_chiamata_uscita.h"
#include "vl_studio/features/conversations/calls/pannello_permesso_chiamata.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace pannello_permesso_chiamata_test {

namespace {

using namespace banco_chiamate;

const std::string kPermesso = "/dash/chat/wa-call/permesso";

class FoglioTest : public testing::Test {
protected:
    void TearDown() override { delete foglio; }

    PannelloPermessoChiamata* apri(const std::string& permesso, bool chiamaSubito = false, int status = 200)
    {
        banco.server.rispondi("GET", kPermesso, status, permesso);
        foglio = new PannelloPermessoChiamata(*banco.container, QStringLiteral("393331112233"), chiamaSubito);
        foglio->resize(380, 300);
        foglio->show();
        return foglio;
    }

    template<class W = QWidget>
    W* visibile(const char* chiave)
    {
        return veltest::waitForWidget<W>(foglio, QString::fromLatin1(chiave), [](const W& w) { return w.isVisible(); });
    }

    // Whether a widget is on screen now, once what is already posted has run.
    bool presente(const char* chiave)
    {
        veltest::processPostedEvents();
        for (const QWidget* w : foglio->findChildren<QWidget*>(QString::fromLatin1(chiave)))
            if (w->isVisible())
                return true;
        return false;
    }

    bool mostra(const char* chiave, const QString& testo)
    {
        return veltest::waitForWidget<QLabel>(foglio, QString::fromLatin1(chiave), [&](const QLabel& l) {
                   return l.isVisible() && l.text() == testo;
               }) != nullptr;
    }

    Banco banco;
    QPointer<PannelloPermessoChiamata> foglio;
};

TEST_F(FoglioTest, WithPermissionTheCallButtonTurnsTheSheetIntoTheCall)
{
    apri(R"({"stato":"permanent","puo_chiamare":true})");
    ASSERT_TRUE(mostra("chiamata_permesso_testo", QStringLiteral("conversations.chiamata_permesso_si")));
    auto* chiama = visibile<QAbstractButton>("chiamata_chiama");
    ASSERT_NE(chiama, nullptr);
    EXPECT_EQ(chiama->accessibleName(), QStringLiteral("conversations.chiamata_chiama"));
    EXPECT_FALSE(presente("chiamata_chiedi_permesso"));
    QTest::mouseClick(chiama, Qt::LeftButton);
    ASSERT_NE(visibile<PannelloChiamataUscita>("chiamata_uscita"), nullptr);
    EXPECT_TRUE(foglio->inChiamata());
    ASSERT_TRUE(veltest::waitUntil([&] { return foglio->pannelloChiamata()->chiamata().stato() == StatoUscita::squilla; }));
}

TEST_F(FoglioTest, CallBackStartsTheCallByItselfOnlyWithPermission)
{
    apri(R"({"stato":"temporary","puo_chiamare":true,"scade":"2030-01-01T10:00:00Z"})", true);
    auto* pannello = visibile<PannelloChiamataUscita>("chiamata_uscita");
    ASSERT_NE(pannello, nullptr);
    EXPECT_FALSE(presente("chiamata_chiama"));
    delete foglio;

    apri(R"({"stato":"no_permission","puo_chiamare":false})", true);
    ASSERT_TRUE(mostra("chiamata_permesso_testo", QStringLiteral("conversations.chiamata_permesso_no")));
    EXPECT_NE(visibile("chiamata_chiedi_permesso"), nullptr);
    EXPECT_FALSE(foglio->inChiamata());
}

TEST_F(FoglioTest, AskingForPermissionThenTheRequestIsShownAsSent)
{
    apri("{}");
    auto* chiedi = visibile<QAbstractButton>("chiamata_chiedi_permesso");
    ASSERT_NE(chiedi, nullptr);
    QTest::mouseClick(chiedi, Qt::LeftButton);
    ASSERT_TRUE(mostra("chiamata_chiesto", QStringLiteral("conversations.chiamata_chiesto")));
    EXPECT_FALSE(presente("chiamata_chiedi_permesso"));
    EXPECT_FALSE(presente("chiamata_chiama"));
    const auto viste = banco.server.viste("POST", "/dash/chat/wa-call/chiedi-permesso");
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(Json::parse(viste.front().body)["wa_user_id"], "393331112233");
}

TEST_F(FoglioTest, ARefusedRequestShowsItsDetailsOnlyOnDemand)
{
    banco.server.rispondi("POST", "/dash/chat/wa-call/chiedi-permesso", 422,
                          R"({"error":"meta_rifiuta","detail":"Limite richieste raggiunto","code":138})");
    apri(R"({"puo_chiamare":false})");
    QTest::mouseClick(visibile<QAbstractButton>("chiamata_chiedi_permesso"), Qt::LeftButton);
    ASSERT_TRUE(mostra("chiamata_errore", QStringLiteral("conversations.chiamata_err_meta")));
    // Asking stays possible, and the trace waits for a press.
    auto* chiedi = visibile<QAbstractButton>("chiamata_chiedi_permesso");
    ASSERT_NE(chiedi, nullptr);
    EXPECT_TRUE(chiedi->isEnabled());
    EXPECT_FALSE(presente("chiamata_errore_meta"));
    auto* dettagli = visibile<QAbstractButton>("chiamata_errore_dettagli");
    ASSERT_NE(dettagli, nullptr);
    EXPECT_FALSE(dettagli->accessibleName().isEmpty());
    QTest::mouseClick(dettagli, Qt::LeftButton);
    ASSERT_TRUE(mostra("chiamata_errore_meta", QStringLiteral("conversations.chiamata_err_dettaglio")));
}

TEST_F(FoglioTest, WhatTheReadSaysAndAFailedRead)
{
    apri(R"({"puo_chiamare":false,"puo_chiedere":false})");
    ASSERT_TRUE(mostra("chiamata_non_puoi_chiedere", QStringLiteral("conversations.chiamata_non_puoi_chiedere")));
    delete foglio;

    apri(R"({"error":"boom"})", false, 500);
    ASSERT_TRUE(mostra("chiamata_errore", QStringLiteral("conversations.chiamata_err_altro")));
    // "HTTP 500" is a trace, offered on demand.
    EXPECT_NE(visibile("chiamata_errore_dettagli"), nullptr);
    EXPECT_FALSE(presente("chiamata_chiama"));
}

TEST(PannelloPermessoTesti, TemporaryPermissionShowsItsLocalDay)
{
    const QString cartella = vl::S::assetsFolder();
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    const vl::S testi = veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    // The other tests read keys: the empty table becomes current again.
    vl::S::setAssetsFolder(QStringLiteral("/nonexistent-texts"));
    veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    vl::S::setAssetsFolder(cartella);
    PermessoChiamata permesso;
    permesso.puoChiamare = true;
    permesso.stato = QStringLiteral("temporary");
    permesso.scade = QDateTime(QDate(2025, 3, 5), QTime(12, 0));
    EXPECT_EQ(PannelloPermessoTesti::testo(testi, permesso), QStringLiteral("Il cliente accetta le chiamate fino al 05/03"));
    permesso.scade.reset();
    EXPECT_EQ(PannelloPermessoTesti::testo(testi, permesso), QStringLiteral("Il cliente accetta le chiamate dello studio"));
    permesso.scade = QDateTime(QDate(2025, 3, 5), QTime(12, 0));
    permesso.stato = QStringLiteral("permanent");
    EXPECT_EQ(PannelloPermessoTesti::testo(testi, permesso), QStringLiteral("Il cliente accetta le chiamate dello studio"));
    permesso.puoChiamare = false;
    EXPECT_EQ(PannelloPermessoTesti::testo(testi, permesso),
              QStringLiteral("Il cliente non ha ancora autorizzato le chiamate dello studio"));
}

} // namespace
} // namespace pannello_permesso_chiamata_test
