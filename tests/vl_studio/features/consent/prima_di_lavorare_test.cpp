#include "vl_studio/features/consent/prima_di_lavorare.h"

#include "vl_studio/features/consent/dati_fatture_completi.h"
#include "vl_studio/features/consent/firma_applicatore_mia.h"
#include "vl_studio/features/consent/prima_di_lavorare_voce.h"

#include "tests/vl_studio/features/consent/consenso_test_support.h"

#include <QVBoxLayout>

namespace prima_di_lavorare_test {

using consenso_test_support::Json;

const std::string kFirma = "/consent/artist-signature";
const std::string kModello = "/finance/invoice-template";

class PrimaDiLavorareScheda : public consenso_test_support::Consenso {
protected:
    // The card in the window, with the pad and the template dialog replaced by the test's.
    vl::consent::PrimaDiLavorare* scheda(bool nascondiSeCompleto, vl::AuthRole ruolo = vl::AuthRole::admin)
    {
        velplat::ProviderContainer& container = avvia(ruolo);
        contenitore = &container;
        auto* colonna = new QVBoxLayout(root.get());
        auto* card = new vl::consent::PrimaDiLavorare(container, nascondiSeCompleto);
        card->setApriPad([this](QWidget*) -> QCoro::Task<std::optional<QString>> {
            ++padAperti;
            co_return firmaDisegnata;
        });
        card->setApriModelloFatture([this](QWidget*, velplat::ProviderContainer&) -> QCoro::Task<> {
            ++modelliAperti;
            // What the user saved in the dialog, if anything, is on the back end now.
            if (modelloDopo)
                risposte.metti("GET " + kModello, *modelloDopo);
            co_return;
        });
        colonna->addWidget(card);
        colonna->addStretch(1);
        return card;
    }

    // Waits until both rows show what their loads answered: a status, or none after a failure.
    void attendiCaricamento()
    {
        const auto pronta = [this](const char* voce, const auto& provider) {
            auto* riga = root->findChild<vl::consent::PrimaDiLavorareVoce*>(QString::fromLatin1(voce));
            return riga && (riga->stato().has_value() || contenitore->read(provider).hasError());
        };
        ASSERT_TRUE(veltest::waitUntil([&] {
            return pronta("prima_di_lavorare_firma", vl::consent::firmaApplicatoreMiaProvider)
                   && pronta("prima_di_lavorare_fatture", vl::consent::datiFattureCompletiProvider);
        }));
    }

    bool mostrata() const
    {
        auto* card = root->findChild<QWidget*>(QStringLiteral("prima_di_lavorare"));
        return card && card->isVisibleTo(root.get());
    }

    QString stato(const char* voce) const
    {
        auto* testo = root->findChild<QLabel*>(QString::fromLatin1(voce) + QStringLiteral("_stato"));
        if (!testo || !testo->isVisibleTo(root.get()))
            return QStringLiteral("<none>");
        return testo->text();
    }

    void tocca(const char* voce)
    {
        auto* riga = root->findChild<vl::consent::PrimaDiLavorareVoce*>(QString::fromLatin1(voce));
        ASSERT_NE(riga, nullptr);
        ASSERT_TRUE(veltest::waitUntil([riga] { return riga->isVisible(); }));
        QTest::mouseClick(riga, Qt::LeftButton, {}, QPoint(riga->width() / 2, riga->height() / 2));
    }

    velplat::ProviderContainer* contenitore = nullptr;
    std::optional<QString> firmaDisegnata;
    std::optional<Json> modelloDopo;
    int padAperti = 0;
    int modelliAperti = 0;
};

TEST_F(PrimaDiLavorareScheda, OnTheOverviewItHidesWhenBothAreDoneAndShowsBothItemsWhenOneIsMissing)
{
    struct Caso {
        const char* nome;
        Json firma;
        Json modello;
        bool mostrata;
        const char* statoFirma;
        const char* statoFatture;
    };
    const std::vector<Caso> casi{
        {"both done", {{"has_signature", true}}, {{"complete", true}}, false, "", ""},
        {"signature missing", {{"has_signature", false}}, {{"complete", true}}, true, "Missing", "Done"},
        {"billing missing", {{"has_signature", true}}, {{"complete", false}}, true, "Done", "Missing"},
        {"complete absent", {{"has_signature", true}}, Json::object(), true, "Done", "Missing"},
        {"complete as text", {{"has_signature", true}}, {{"complete", "true"}}, true, "Done", "Missing"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        risposte.metti("GET /studio", Json::object());
        risposte.metti("GET " + kFirma, caso.firma);
        risposte.metti("GET " + kModello, caso.modello);
        root = std::make_unique<QWidget>();
        root->resize(700, 500);
        root->show();
        velplat::OverlayHost::install(root.get());
        scheda(true);
        attendiCaricamento();
        EXPECT_EQ(mostrata(), caso.mostrata);
        if (caso.mostrata) {
            EXPECT_EQ(stato("prima_di_lavorare_firma"), QString::fromLatin1(caso.statoFirma));
            EXPECT_EQ(stato("prima_di_lavorare_fatture"), QString::fromLatin1(caso.statoFatture));
        }
    }
}

TEST_F(PrimaDiLavorareScheda, InTheOnboardingSummaryItShowsEvenWhenBothAreDone)
{
    risposte.metti("GET " + kFirma, Json{{"has_signature", true}});
    risposte.metti("GET " + kModello, Json{{"complete", true}});
    scheda(false, vl::AuthRole::artist);
    attendiCaricamento();
    EXPECT_TRUE(mostrata());
    EXPECT_EQ(stato("prima_di_lavorare_firma"), QStringLiteral("Done"));
    EXPECT_EQ(stato("prima_di_lavorare_fatture"), QStringLiteral("Done"));
}

TEST_F(PrimaDiLavorareScheda, AFailedLoadShowsNoStatusAndDoesNotCountAsMissing)
{
    risposte.metti("GET " + kFirma, veltest::answer(500, R"({"error":"boom"})"));
    risposte.metti("GET " + kModello, Json{{"complete", true}});
    scheda(true, vl::AuthRole::artist);
    attendiCaricamento();
    EXPECT_FALSE(mostrata());

    root->findChild<vl::consent::PrimaDiLavorare*>()->deleteLater();
    veltest::waitUntil([this] { return !root->findChild<vl::consent::PrimaDiLavorare*>(); });
    delete root->layout();
    scheda(false, vl::AuthRole::artist);
    attendiCaricamento();
    EXPECT_TRUE(mostrata());
    EXPECT_EQ(stato("prima_di_lavorare_firma"), QStringLiteral("<none>"));
    EXPECT_EQ(stato("prima_di_lavorare_fatture"), QStringLiteral("Done"));
}

TEST_F(PrimaDiLavorareScheda, ClosingThePadWithoutSigningSavesNothingAndShowsNoNotice)
{
    risposte.metti("GET " + kFirma, Json{{"has_signature", false}});
    risposte.metti("GET " + kModello, Json{{"complete", true}});
    scheda(true, vl::AuthRole::artist);
    attendiCaricamento();
    tocca("prima_di_lavorare_firma");
    // The pad answers at once, so the tap has run its course when the pad has been opened.
    ASSERT_TRUE(veltest::waitUntil([this] { return padAperti == 1; }));
    EXPECT_TRUE(viste("PUT", kFirma).empty());
    EXPECT_EQ(viste("GET", kFirma).size(), 1u);
    EXPECT_FALSE(avviso().has_value());
    EXPECT_EQ(stato("prima_di_lavorare_firma"), QStringLiteral("Missing"));
}

TEST_F(PrimaDiLavorareScheda, ASavedSignatureIsStoredReloadedAndAnnouncedAndTheCardGoes)
{
    risposte.metti("GET /studio", Json{{"studio", {{"knowledge", {{"artists", Json::array({{{"slug", "marta"}, {"is_owner", true}}})}}}}}});
    risposte.metti("GET " + kFirma, Json{{"has_signature", false}});
    risposte.metti("GET " + kModello, Json{{"complete", true}});
    risposte.metti("PUT " + kFirma, Json::object());
    firmaDisegnata = QStringLiteral("data:image/png;base64,iVBO");
    scheda(true);
    attendiCaricamento();
    ASSERT_TRUE(mostrata());

    risposte.metti("GET " + kFirma, Json{{"has_signature", true}});
    tocca("prima_di_lavorare_firma");
    ASSERT_TRUE(veltest::waitUntil([this] { return !mostrata(); }));
    const auto put = viste("PUT", kFirma);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(Json::parse(put[0].body), (Json{{"artist_slug", "marta"}, {"signature_data", "data:image/png;base64,iVBO"}}));
    EXPECT_EQ(viste("GET", kFirma).size(), 2u);
    EXPECT_EQ(avviso(), QStringLiteral("Signature saved"));
}

TEST_F(PrimaDiLavorareScheda, AFailedSaveShowsTheErrorNoticeAndChangesNothing)
{
    risposte.metti("GET " + kFirma, Json{{"has_signature", false}});
    risposte.metti("GET " + kModello, Json{{"complete", true}});
    risposte.metti("PUT " + kFirma, veltest::answer(500, R"({"error":"boom"})"));
    firmaDisegnata = QStringLiteral("data:image/png;base64,iVBO");
    scheda(true, vl::AuthRole::artist);
    attendiCaricamento();

    tocca("prima_di_lavorare_firma");
    ASSERT_TRUE(veltest::waitUntil([] { return vl::PortaAvvisi::corrente() != nullptr; }));
    EXPECT_TRUE(vl::PortaAvvisi::corrente()->isError());
    EXPECT_FALSE(avviso().value_or(QString()).isEmpty());
    EXPECT_NE(avviso(), QStringLiteral("Signature saved"));
    EXPECT_EQ(viste("PUT", kFirma).size(), 1u);
    EXPECT_EQ(viste("GET", kFirma).size(), 1u);
    EXPECT_EQ(stato("prima_di_lavorare_firma"), QStringLiteral("Missing"));
}

TEST_F(PrimaDiLavorareScheda, ClosingTheTemplateDialogReloadsTheInvoiceDataState)
{
    struct Caso {
        const char* nome;
        std::optional<Json> salvato;
        const char* statoDopo;
    };
    const std::vector<Caso> casi{
        {"closed without saving", std::nullopt, "Missing"},
        {"saved complete", Json{{"complete", true}}, "Done"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        root = std::make_unique<QWidget>();
        root->resize(700, 500);
        root->show();
        velplat::OverlayHost::install(root.get());
        risposte.metti("GET " + kFirma, Json{{"has_signature", true}});
        risposte.metti("GET " + kModello, Json{{"complete", false}});
        modelloDopo = caso.salvato;
        const auto prima = static_cast<int>(viste("GET", kModello).size());
        scheda(false, vl::AuthRole::artist);
        attendiCaricamento();
        ASSERT_TRUE(veltest::waitUntil([this] { return stato("prima_di_lavorare_fatture") == QStringLiteral("Missing"); }));

        const int aperti = modelliAperti;
        tocca("prima_di_lavorare_fatture");
        ASSERT_TRUE(veltest::waitUntil([&] { return static_cast<int>(viste("GET", kModello).size()) == prima + 2; }));
        EXPECT_EQ(modelliAperti, aperti + 1);
        EXPECT_TRUE(veltest::waitUntil([&] { return stato("prima_di_lavorare_fatture") == QString::fromLatin1(caso.statoDopo); }));
    }
}

} // namespace prima_di_lavorare_test
