#include "vl_studio/shared/demo/popup_livia.h"
#include "vl_studio/shared/qr/qr_accoppiamento.h"

#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"

#include "vel_kit/i18n/s.h"

#include <QAbstractButton>

namespace popup_livia_consenso_test {

class PopupLiviaConsensoTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        DialoghiTest::SetUp();
        m_cartellaPrima = vl::S::assetsFolder();
        m_linguaPrima = vl::S::current().language();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        QCoro::waitFor(vl::S::load(QStringLiteral("de")));
    }

    // The tests after this one in the same program find the texts they started with.
    void TearDown() override
    {
        vl::S::setAssetsFolder(m_cartellaPrima);
        QCoro::waitFor(vl::S::load(m_linguaPrima));
        DialoghiTest::TearDown();
    }

    QString m_cartellaPrima;
    QString m_linguaPrima;

    vl::TappaGiro tappa(const char* id) const
    {
        for (const vl::TappaGiro& t : vl::tappePer(std::nullopt)) {
            if (t.id == QLatin1String(id))
                return t;
        }
        ADD_FAILURE() << "no step " << id;
        return {};
    }

    // Opens the step's popup and leaves it with the stop button once `controlla` has looked.
    void apriEControlla(const char* id, const std::function<void()>& controlla)
    {
        auto esito = avvia(vl::apriLivia(root(), tappa(id), false));
        QAbstractButton* ferma = waitFor<QAbstractButton>(QStringLiteral("giro_ferma"));
        ASSERT_NE(ferma, nullptr);
        controlla();
        ferma->click();
        ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    }
};

TEST_F(PopupLiviaConsensoTest, TheQrStepDrawsTheExampleConsentPage)
{
    apriEControlla("consenso_qr", [this] {
        auto* qr = find<vl::QrAccoppiamento>(QStringLiteral("giro_consenso_qr"));
        ASSERT_NE(qr, nullptr);
        EXPECT_EQ(qr->testo(), vl::paginaConsensoProva(QStringLiteral("de")));
        EXPECT_EQ(qr->size(), QSize(200, 200));
        EXPECT_FALSE(qr->matrice().vuota());
        EXPECT_EQ(find(QStringLiteral("giro_consenso_apri")), nullptr);
    });
}

TEST_F(PopupLiviaConsensoTest, TheSignatureStepHasAButtonAndNoCode)
{
    apriEControlla("consenso_firma", [this] {
        EXPECT_EQ(find(QStringLiteral("giro_consenso_qr")), nullptr);
        EXPECT_NE(find(QStringLiteral("giro_consenso_apri")), nullptr);
    });
}

} // namespace popup_livia_consenso_test
