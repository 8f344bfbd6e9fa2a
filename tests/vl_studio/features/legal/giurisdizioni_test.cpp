#include "vl_studio/features/legal/giurisdizioni.h"

#include <QSet>

#include <gtest/gtest.h>

namespace giurisdizioni_test {

struct CasoRichiesta {
    QString paese;
    bool richiesta;
    bool haRegioni;
};

TEST(GiurisdizioniRegioni, RequiredOnlyForSpainAndItaly)
{
    const CasoRichiesta casi[] = {
        {QStringLiteral("ES"), true, true},  {QStringLiteral("IT"), true, true},  {QStringLiteral("es"), true, true},
        {QStringLiteral("it"), true, true},  {QStringLiteral("DE"), false, true}, {QStringLiteral("us"), false, true},
        {QStringLiteral("FR"), false, false}, {QString(), false, false},          {QStringLiteral("E"), false, false},
    };
    for (const CasoRichiesta& caso : casi) {
        EXPECT_EQ(vl::legal::jurisdictionRegionRequired(caso.paese), caso.richiesta) << caso.paese.toStdString();
        EXPECT_EQ(vl::legal::jurisdictionHasRegions(caso.paese), caso.haRegioni) << caso.paese.toStdString();
        EXPECT_EQ(vl::legal::jurisdictionRegionsFor(caso.paese).has_value(), caso.haRegioni) << caso.paese.toStdString();
    }
}

TEST(GiurisdizioniRegioni, EachCountryHasItsRegionsInNameOrder)
{
    const std::pair<const char*, int> conteggi[] = {{"ES", 19}, {"IT", 20}, {"DE", 16}, {"GB", 4}, {"US", 51},
                                                    {"AU", 8},  {"CA", 13}, {"BR", 27}, {"MX", 32}};
    for (const auto& [paese, quante] : conteggi) {
        const auto regioni = vl::legal::jurisdictionRegionsFor(QString::fromLatin1(paese).toLower());
        ASSERT_TRUE(regioni.has_value()) << paese;
        EXPECT_EQ(regioni->size(), quante) << paese;
        for (const auto& [codice, nome] : *regioni)
            EXPECT_TRUE(codice.startsWith(QLatin1String(paese) + QLatin1Char('-'))) << codice.toStdString();
    }
    const auto us = vl::legal::jurisdictionRegionsFor(QStringLiteral("us"));
    EXPECT_EQ(us->first().first, QStringLiteral("US-AL"));
    const auto es = vl::legal::jurisdictionRegionsFor(QStringLiteral("ES"));
    EXPECT_EQ(es->first(), qMakePair(QStringLiteral("ES-AN"), QStringLiteral("Andalucía")));
    EXPECT_EQ(es->last(), qMakePair(QStringLiteral("ES-PV"), QStringLiteral("País Vasco")));
}

TEST(GiurisdizioniRegioni, RegionLabelOrTheCodeItself)
{
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("it-25"), QStringLiteral("Lombardia")},
        {QStringLiteral("IT-23"), QStringLiteral("Valle d'Aosta")},
        {QStringLiteral("CA-QC"), QStringLiteral("Québec")},
        {QStringLiteral("FR-75"), QStringLiteral("FR-75")},
        {QStringLiteral("it-99"), QStringLiteral("IT-99")},
        {QStringLiteral("x"), QStringLiteral("X")},
        {QString(), QString()},
    };
    for (const auto& [codice, nome] : casi)
        EXPECT_EQ(vl::legal::jurisdictionRegionLabel(codice), nome) << codice.toStdString();
}

TEST(GiurisdizioniPaesi, TheTableHas112CountriesWithEnglishNames)
{
    const vl::legal::VociGiurisdizione paesi = vl::legal::paesiDellaGiurisdizione();
    EXPECT_EQ(paesi.size(), 112);
    QSet<QString> codici;
    for (const auto& voce : paesi)
        codici.insert(voce.first);
    EXPECT_EQ(codici.size(), 112);
    EXPECT_EQ(paesi.first(), qMakePair(QStringLiteral("AL"), QStringLiteral("Albania")));
    EXPECT_EQ(paesi.last(), qMakePair(QStringLiteral("VN"), QStringLiteral("Vietnam")));
}

struct RigaNomi {
    const char* codice;
    const char* nomi[7]; // fallback (Japanese has no table), en, it, es, de, fr, pt
};

// CLDR names of the application's languages, European Portuguese.
const RigaNomi kRigheNomi[] = {
    {"DE", {"Germany", "Germany", "Germania", "Alemania", "Deutschland", "Allemagne", "Alemanha"}},
    {"HK",
     {"Hong Kong", "Hong Kong SAR China", "RAS di Hong Kong", "RAE de Hong Kong (China)",
      "Sonderverwaltungsregion Hongkong", "R.A.S. chinoise de Hong Kong", "Hong Kong, RAE da China"}},
    {"TR", {"Türkiye", "Türkiye", "Turchia", "Turquía", "Türkei", "Turquie", "Turquia"}},
    {"CZ", {"Czechia", "Czechia", "Cechia", "Chequia", "Tschechien", "Tchéquie", "Chéquia"}},
    {"MD", {"Moldova", "Moldova", "Moldavia", "Moldavia", "Republik Moldau", "Moldavie", "Moldávia"}},
    {"EG", {"Egypt", "Egypt", "Egitto", "Egipto", "Ägypten", "Égypte", "Egito"}},
    {"US", {"United States", "United States", "Stati Uniti", "Estados Unidos", "Vereinigte Staaten", "États-Unis",
            "Estados Unidos"}},
    {"KE", {"Kenya", "Kenya", "Kenya", "Kenia", "Kenia", "Kenya", "Quénia"}},
    {"VN", {"Vietnam", "Vietnam", "Vietnam", "Vietnam", "Vietnam", "Viêt Nam", "Vietname"}},
    {"BA",
     {"Bosnia and Herzegovina", "Bosnia & Herzegovina", "Bosnia ed Erzegovina", "Bosnia y Herzegovina",
      "Bosnien und Herzegowina", "Bosnie-Herzégovine", "Bósnia e Herzegovina"}},
};

TEST(GiurisdizioniPaesi, CountryNamesPerLanguage)
{
    const char* const lingue[7] = {"ja", "en", "it", "es", "de", "fr", "pt"};
    for (const RigaNomi& riga : kRigheNomi) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(vl::legal::nomePaese(QString::fromLatin1(riga.codice), QString::fromLatin1(lingue[i])),
                      QString::fromUtf8(riga.nomi[i]))
                << riga.codice << " " << lingue[i];
        }
    }
}

TEST(GiurisdizioniPaesi, LanguageTagsCodesAndFallbacks)
{
    const std::tuple<QString, QString, QString> casi[] = {
        {QStringLiteral("de"), QStringLiteral("fr_FR"), QStringLiteral("Allemagne")},
        {QStringLiteral("ke"), QStringLiteral("pt-BR"), QStringLiteral("Quénia")},
        {QStringLiteral("KE"), QStringLiteral("PT_pt"), QStringLiteral("Quénia")},
        {QStringLiteral("xx"), QStringLiteral("it"), QStringLiteral("XX")},
        {QStringLiteral("FJ"), QStringLiteral("en"), QStringLiteral("FJ")},
        {QStringLiteral("hk"), QStringLiteral("ja"), QStringLiteral("Hong Kong")},
        {QStringLiteral("HK"), QString(), QStringLiteral("Hong Kong")},
        {QString(), QStringLiteral("it"), QString()},
    };
    for (const auto& [codice, lingua, nome] : casi) {
        EXPECT_EQ(vl::legal::nomePaese(codice, lingua), nome) << codice.toStdString() << " " << lingua.toStdString();
        EXPECT_EQ(vl::legal::jurisdictionCountryLabel(codice, lingua), nome);
    }
}

// The position of `codice` in the list, -1 when absent.
int posizione(const vl::legal::VociGiurisdizione& voci, const char* codice)
{
    for (int i = 0; i < voci.size(); ++i) {
        if (voci[i].first == QLatin1String(codice))
            return i;
    }
    return -1;
}

TEST(GiurisdizioniOrdine, NamesSortIgnoringAccents)
{
    const vl::legal::VociGiurisdizione de = vl::legal::paesiNellaLingua(QStringLiteral("de"));
    ASSERT_EQ(de.size(), 112);
    // Ägypten reads as a plain a, ahead of Albanien; Österreich as a plain o.
    EXPECT_EQ(de.first(), qMakePair(QStringLiteral("EG"), QStringLiteral("Ägypten")));
    EXPECT_EQ(posizione(de, "AT"), posizione(de, "OM") + 1);
    EXPECT_EQ(posizione(de, "PK"), posizione(de, "AT") + 1);

    const vl::legal::VociGiurisdizione fr = vl::legal::paesiNellaLingua(QStringLiteral("fr_FR"));
    ASSERT_EQ(fr.size(), 112);
    EXPECT_LT(posizione(fr, "ZA"), posizione(fr, "AL")); // Afrique du Sud, Albanie
    // Estonie, États-Unis, Éthiopie: the accented e among the plain ones.
    EXPECT_EQ(posizione(fr, "US"), posizione(fr, "EE") + 1);
    EXPECT_EQ(posizione(fr, "ET"), posizione(fr, "US") + 1);

    const vl::legal::VociGiurisdizione es = vl::legal::paesiNellaLingua(QStringLiteral("es"));
    // Perú between Paraguay and Polonia.
    EXPECT_EQ(posizione(es, "PE"), posizione(es, "PY") + 1);
    EXPECT_EQ(posizione(es, "PL"), posizione(es, "PE") + 1);
}

TEST(GiurisdizioniOrdine, EveryLanguageListsAllCountriesByFirstLetter)
{
    // The first letter without its accent never goes backwards.
    const auto iniziale = [](const QString& nome) {
        return nome.normalized(QString::NormalizationForm_D).at(0).toLower();
    };
    for (const char* lingua : {"it", "en", "es", "de", "fr", "pt", "ja"}) {
        const vl::legal::VociGiurisdizione voci = vl::legal::paesiNellaLingua(QString::fromLatin1(lingua));
        ASSERT_EQ(voci.size(), 112) << lingua;
        for (int i = 1; i < voci.size(); ++i)
            EXPECT_LE(iniziale(voci[i - 1].second), iniziale(voci[i].second))
                << lingua << " " << voci[i - 1].second.toStdString() << " / " << voci[i].second.toStdString();
    }
}

} // namespace giurisdizioni_test
