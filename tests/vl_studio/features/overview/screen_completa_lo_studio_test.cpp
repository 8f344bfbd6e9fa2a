#include "screen_test_support.h"

#include "vl_studio/features/overview/screen/completa_lo_studio.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

namespace screen_completa_lo_studio_test {

using screentest::Json;

QList<bool> fatte(const QList<vl::overview::VoceCompleta>& voci)
{
    QList<bool> flags;
    for (const vl::overview::VoceCompleta& voce : voci)
        flags.append(voce.completata);
    return flags;
}

TEST(CompletaStudioVoci, EachItemIsDoneByItsOwnData)
{
    const struct {
        Json studio;
        bool whatsapp;
        QList<bool> fatte;
    } casi[] = {
        {Json::object(), false, {false, false, false, false}},
        {{{"name", ""}, {"knowledge", {{"studio_name", "Inchiostro"}}}}, false, {true, false, false, false}},
        {{{"name", "null"}}, true, {false, true, false, false}},
        {{{"config", {{"wa_studio_number", " +39 1 "}}}}, false, {false, true, false, false}},
        {{{"knowledge", {{"studio_location", {{"island", "Sardegna"}}}}}}, false, {false, false, true, false}},
        {{{"knowledge", {{"pricing", {{"minimum_eur", "50"}}}}}}, false, {false, false, false, false}},
        {{{"knowledge", {{"pricing", {{"hourly_rate_range_eur", {{"high", 90.5}}}}}}}}, false, {false, false, false, true}},
        {{{"knowledge", "none"}, {"config", 3}}, false, {false, false, false, false}},
    };
    for (const auto& c : casi) {
        const QList<vl::overview::VoceCompleta> voci = vl::overview::vociCompletaStudio(c.studio, c.whatsapp);
        ASSERT_EQ(voci.size(), 4);
        EXPECT_EQ(fatte(voci), c.fatte) << c.studio.dump();
    }
    const QList<vl::overview::VoceCompleta> voci = vl::overview::vociCompletaStudio(Json::object(), false);
    EXPECT_EQ(voci.at(0).chiaveTesto, QStringLiteral("iscrizione.completa_nome"));
    EXPECT_EQ(voci.at(1).percorso, QStringLiteral("/channels"));
    EXPECT_EQ(voci.at(3).percorso, QStringLiteral("/artists?voce=mio_studio&apri=listino"));
}

class CompletaCard : public screentest::Schermo {
protected:
    vl::overview::CompletaLoStudio* card(const Json& studio)
    {
        backEnd->risposte.insert(QStringLiteral("GET /studio"), Json{{"studio", studio}});
        backEnd->risposte.insert(QStringLiteral("GET /channels/whatsapp"), Json{{"configured", false}});
        auto& c = avvia(screentest::studioEntrato());
        auto* w = new vl::overview::CompletaLoStudio(c, root.get());
        w->setGeometry(0, 0, 500, 260);
        return w;
    }
};

TEST_F(CompletaCard, ShowsWhatIsMissingAndHidesForTheAccountWhenClosed)
{
    auto* w = card({{"name", "Inchiostro"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return w->isVisible(); }));
    EXPECT_EQ(fatte(w->voci()), (QList<bool>{true, false, false, false}));
    EXPECT_FALSE(root->findChild<QWidget*>(QStringLiteral("completa_voce_completa_nome"))->isEnabled());
    EXPECT_TRUE(root->findChild<QWidget*>(QStringLiteral("completa_voce_completa_prezzi"))->isEnabled());
    EXPECT_FALSE(container->read(vl::overview::completaStudioDaRiaprireProvider));

    clicca(QStringLiteral("completa_lo_studio_chiudi"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(QStringLiteral("completa_studio_nascosta")), true);
    EXPECT_TRUE(container->read(vl::overview::completaStudioDaRiaprireProvider)) << "something is still missing";

    // A later launch keeps it hidden; the overview's offer shows it again.
    delete w;
    auto* dopo = card({{"name", "Inchiostro"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return container->read(vl::overview::completaStudioDaRiaprireProvider); }));
    EXPECT_FALSE(dopo->isVisible());
    container->readNotifier(vl::overview::completaStudioNascostaProvider).imposta(false);
    EXPECT_TRUE(dopo->isVisible());
}

TEST_F(CompletaCard, AllDoneOrAFailedReadShowsNothingAndOffersNothing)
{
    vl::RareveDcopedPrefs::setBool(QStringLiteral("completa_studio_nascosta"), true);
    auto* w = card({{"name", "S"},
                    {"config", {{"wa_studio_number", "1"}}},
                    {"knowledge", {{"studio_location", {{"city", "Roma"}}}, {"pricing", {{"minimum_eur", 50}}}}}});
    ASSERT_TRUE(veltest::waitUntil([&] { return w->voci().size() == 4; }));
    EXPECT_FALSE(container->read(vl::overview::completaStudioDaRiaprireProvider)) << "all four done";
    container->readNotifier(vl::overview::completaStudioNascostaProvider).imposta(false);
    EXPECT_FALSE(w->isVisible());
    delete w;

    backEnd->risposte.clear();
    auto& c = avvia(screentest::studioEntrato());
    auto* fallita = new vl::overview::CompletaLoStudio(c, root.get());
    ASSERT_TRUE(veltest::waitUntil([&] { return c.read(vl::overview::completaStudioProvider).hasError(); }));
    EXPECT_FALSE(fallita->isVisible());
    EXPECT_FALSE(c.read(vl::overview::completaStudioDaRiaprireProvider));
}

} // namespace screen_completa_lo_studio_test
