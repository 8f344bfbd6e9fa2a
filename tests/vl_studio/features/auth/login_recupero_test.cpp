// Recovering a forgotten password from the first screen.
#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/auth/password_forte.h"

namespace veltest {
namespace login_recupero_test {
namespace {

class RecuperoTest : public LoginTest {
protected:
    // Opens the reset dialog for "a@b.it" through the forgotten-password dialog.
    void finoAlReset()
    {
        apri();
        scrivi(QStringLiteral("login_email"), QStringLiteral("  a@b.it "));
        premi(QStringLiteral("login_password_dimenticata"));
        auto* email = aspetta<QLineEdit>(QStringLiteral("password-dimenticata-email"));
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->text(), QStringLiteral("a@b.it"));
        premi(QStringLiteral("password-dimenticata-manda"));
        ASSERT_NE(aspetta(QStringLiteral("reset_password_codice")), nullptr);
    }
    void compilaReset(const QString& nuova, const QString& ripetuta)
    {
        scrivi(QStringLiteral("reset_password_codice"), QStringLiteral("AB12CD"));
        scrivi(QStringLiteral("reset_password_nuova"), nuova);
        scrivi(QStringLiteral("reset_password_conferma"), ripetuta);
        premi(QStringLiteral("reset_password_invia"));
    }
};

TEST_F(RecuperoTest, AnEmptyEmailKeepsTheFirstDialogOpen)
{
    apri();
    premi(QStringLiteral("login_password_dimenticata"));
    scrivi(QStringLiteral("password-dimenticata-email"), QStringLiteral("   "));
    premi(QStringLiteral("password-dimenticata-manda"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.forgot_password_email_required")));
    EXPECT_TRUE(trova(QStringLiteral("password-dimenticata-email"))->isVisible());
    EXPECT_TRUE(finta->dimenticate.isEmpty());
}

TEST_F(RecuperoTest, RuleAndMismatchFailuresStayInTheDialog)
{
    finoAlReset();
    EXPECT_EQ(finta->dimenticate, QStringList{QStringLiteral("a@b.it")});
    const struct {
        const char* name;
        QString nuova;
        QString ripetuta;
        QString errore;
    } cases[] = {
        {"weak", QStringLiteral("debole"), QStringLiteral("debole"), vl::testoPassword(QStringLiteral("debole"))},
        {"different", QStringLiteral("Segreta1!"), QStringLiteral("Segreta2!"), t(QStringLiteral("auth.reset_password_mismatch"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compilaReset(c.nuova, c.ripetuta);
        auto* errore = aspetta<QLabel>(QStringLiteral("reset_password_errore"));
        ASSERT_NE(errore, nullptr);
        EXPECT_EQ(errore->text(), c.errore);
    }
    EXPECT_TRUE(finta->reset.isEmpty());
}

TEST_F(RecuperoTest, ARefusedCodeShowsTheSessionErrorAndAllowsARetry)
{
    finoAlReset();
    finta->stato.error = QStringLiteral("Codice scaduto");
    compilaReset(QStringLiteral("Segreta1!"), QStringLiteral("Segreta1!"));
    auto* errore = aspetta<QLabel>(QStringLiteral("reset_password_errore"));
    ASSERT_TRUE(finche([&] { return errore->text() == QStringLiteral("Codice scaduto"); }));
    EXPECT_EQ(finta->reset, (QStringList{QStringLiteral("AB12CD"), QStringLiteral("a@b.it"), QStringLiteral("Segreta1!")}));
    EXPECT_TRUE(trova<QAbstractButton>(QStringLiteral("reset_password_invia"))->isEnabled());
    EXPECT_TRUE(finta->navigazioni.isEmpty());
}

TEST_F(RecuperoTest, ASuccessfulResetFillsThePasswordAndContinuesLikeASignIn)
{
    finoAlReset();
    vl::EsitoEntra scegli;
    scegli.tipo = vl::EsitoEntraTipo::scegli;
    scegli.posti = {vl::PostoAccesso{QStringLiteral("studio"), QStringLiteral("roma"), QStringLiteral("Roma"), {}}};
    finta->esitoReset = scegli;
    vl::EsitoEntra dentro;
    dentro.tipo = vl::EsitoEntraTipo::dentro;
    finta->esiti = {dentro};
    finta->sceltePosto = {scegli.posti.first()};
    compilaReset(QStringLiteral("Segreta1!"), QStringLiteral("Segreta1!"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_password"))->text(), QStringLiteral("Segreta1!"));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_email"))->text(), QStringLiteral("a@b.it"));
    ASSERT_EQ(finta->porta.size(), 1u);
    EXPECT_EQ(finta->porta[0].password, QStringLiteral("Segreta1!"));
    EXPECT_EQ(finta->porta[0].scelta, scegli.posti.first());
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
}

} // namespace
} // namespace login_recupero_test
} // namespace veltest
