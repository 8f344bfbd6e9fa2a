#include "guida_fixture.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vl_studio/shared/guide/carta_guida.h"
#include "vl_studio/shared/guide/guida_di_sezione.h"
#include "vl_studio/shared/guide/luce_e_fumetto.h"
#include "vl_studio/shared/guide/memoria_guida_prefs.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

namespace guida_flusso_test {

// A section page with a header and two labelled parts the steps point at.
QWidget* paginaConTestata()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    vl::VelPageHeaderDati dati;
    dati.title = QStringLiteral("Finanza");
    column->addWidget(new vl::VelPageHeader(dati));
    for (const char* key : {"parte_uno", "parte_due"}) {
        auto* part = new QWidget;
        part->setObjectName(QString::fromLatin1(key));
        part->setFixedHeight(120);
        column->addWidget(part);
    }
    column->addStretch();
    return page;
}

std::vector<vl::PassoGuida> trePassi()
{
    return {{QStringLiteral("tutorial.sezioni.finanza.1_t"), QStringLiteral("tutorial.sezioni.finanza.1"),
             QStringLiteral("parte_uno")},
            {QStringLiteral("tutorial.sezioni.finanza.2_t"), QStringLiteral("tutorial.sezioni.finanza.2"),
             QStringLiteral("parte_due")},
            {QStringLiteral("tutorial.sezioni.finanza.3_t"), QStringLiteral("tutorial.sezioni.finanza.3"), std::nullopt}};
}

QAbstractButton* tasto(QWidget* root, const char* key)
{
    return root->findChild<QAbstractButton*>(QString::fromLatin1(key));
}

class GuidaFlusso : public GuidaTest {
protected:
    void click(const char* key)
    {
        QAbstractButton* button = tasto(m_guida, key);
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    vl::GuidaDiSezione* apri(std::vector<vl::PassoGuida> passi)
    {
        m_guida = new vl::GuidaDiSezione(QStringLiteral("finanza"), std::move(passi), paginaConTestata());
        window(1280, 800, m_guida);
        return m_guida;
    }

    vl::GuidaDiSezione* m_guida = nullptr;
};

TEST_F(GuidaFlusso, HeaderButtonOpensAtStepOneAndTheCardWalksTheSteps)
{
    apri(trePassi());
    EXPECT_EQ(m_guida->findChild<QWidget*>(QStringLiteral("guida_velo")), nullptr);
    const vl::S s = vl::S::current();

    click("vel_page_header_tutorial");
    ASSERT_TRUE(m_guida->isAperta());
    auto* carta = m_guida->findChild<vl::CartaGuida*>(QStringLiteral("guida_carta"));
    ASSERT_NE(carta, nullptr);
    EXPECT_TRUE(carta->isVisible());
    EXPECT_EQ(carta->titolo()->text(), s.t(QStringLiteral("tutorial.sezioni.finanza.1_t")));
    EXPECT_EQ(carta->progresso()->text(),
              s.t(QStringLiteral("tutorial.global.progress"), {{QStringLiteral("current"), QStringLiteral("1")},
                                                               {QStringLiteral("total"), QStringLiteral("3")}}));
    EXPECT_FALSE(carta->progresso()->text().contains(QLatin1Char('{')));
    EXPECT_EQ(tasto(m_guida, "guida_indietro"), nullptr);
    EXPECT_EQ(tasto(m_guida, "guida_avanti")->text(), s.t(QStringLiteral("tutorial.global.next")));

    click("guida_avanti");
    EXPECT_EQ(m_guida->indice(), 1);
    EXPECT_NE(tasto(m_guida, "guida_indietro"), nullptr);
    click("guida_indietro");
    EXPECT_EQ(m_guida->indice(), 0);
    EXPECT_EQ(tasto(m_guida, "guida_indietro"), nullptr);

    click("guida_avanti");
    click("guida_avanti");
    EXPECT_EQ(m_guida->indice(), 2);
    EXPECT_EQ(tasto(m_guida, "guida_avanti")->text(), s.t(QStringLiteral("tutorial.global.guide_done")));
    EXPECT_FALSE(vl::RareveDcopedPrefs::getBool(QStringLiteral("guida_sezione_finanza")).has_value());

    click("guida_avanti");
    EXPECT_FALSE(m_guida->isAperta());
    EXPECT_EQ(m_guida->findChild<QWidget*>(QStringLiteral("guida_velo")), nullptr);
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(QStringLiteral("guida_sezione_finanza")), std::optional<bool>(true));
}

TEST_F(GuidaFlusso, SkipClosesStoresTheMarkAndReopeningStartsOver)
{
    apri(trePassi());
    click("vel_page_header_tutorial");
    click("guida_avanti");
    ASSERT_EQ(m_guida->indice(), 1);
    click("guida_salta");
    EXPECT_FALSE(m_guida->isAperta());
    EXPECT_EQ(m_guida->strato(), nullptr);
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(vl::MemoriaGuidaPrefs::chiave(QStringLiteral("finanza"))),
              std::optional<bool>(true));
    EXPECT_EQ(vl::MemoriaGuidaPrefs::chiave(QStringLiteral("finanza")), QStringLiteral("guida_sezione_finanza"));

    // The mark never keeps the guide from opening again, and it opens from the first step.
    click("vel_page_header_tutorial");
    EXPECT_TRUE(m_guida->isAperta());
    EXPECT_EQ(m_guida->indice(), 0);
    EXPECT_NE(m_guida->findChild<QWidget*>(QStringLiteral("guida_velo")), nullptr);
}

TEST_F(GuidaFlusso, AnEmptyTourIsNeverDrawn)
{
    apri({});
    click("vel_page_header_tutorial");
    EXPECT_EQ(m_guida->findChild<QWidget*>(QStringLiteral("guida_velo")), nullptr);
    EXPECT_EQ(m_guida->findChild<QWidget*>(QStringLiteral("guida_carta")), nullptr);
}

TEST_F(GuidaFlusso, WithoutAGuideTheHeaderHasNoGuideButton)
{
    // Another guide exists, so the header's lookup is installed; this page is not under it.
    vl::GuidaDiSezione altra(QStringLiteral("canali"), trePassi(), new QWidget);
    window(1280, 800, paginaConTestata());
    EXPECT_EQ(tasto(m_windows.back().get(), "vel_page_header_tutorial"), nullptr);
    EXPECT_FALSE(vl::AmbitoGuida::di(m_windows.back().get()));
}

TEST(GuidaTour, EverySectionHasThreeStepsWithItsKeys)
{
    const std::vector<QString> ids = vl::sezioniConGuida();
    ASSERT_EQ(ids.size(), 14u);
    for (const QString& id : ids) {
        const std::vector<vl::PassoGuida> passi = vl::passiGuidaSezione(id);
        ASSERT_EQ(passi.size(), 3u) << id.toStdString();
        EXPECT_EQ(passi[1].titolo, QStringLiteral("tutorial.sezioni.") + id + QStringLiteral(".2_t"));
        EXPECT_EQ(passi[1].testo, QStringLiteral("tutorial.sezioni.") + id + QStringLiteral(".2"));
    }
    EXPECT_EQ(vl::passiGuidaSezione(QStringLiteral("canali"))[2].bersaglio, QStringLiteral("canali_lista_cloud"));
    EXPECT_EQ(vl::passiGuidaSezione(QStringLiteral("supporto"))[2].bersaglio, std::nullopt);
    EXPECT_TRUE(vl::passiGuidaSezione(QStringLiteral("sconosciuta")).empty());
}

} // namespace guida_flusso_test
