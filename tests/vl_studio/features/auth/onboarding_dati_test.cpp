// The bodies the onboarding sends, built from the entries as typed.
#include "vl_studio/features/auth/onboarding_dati.h"

#include <gtest/gtest.h>

namespace onboarding_dati_test {
namespace {

using Json = nlohmann::ordered_json;

vl::auth::OnboardingDati completi()
{
    vl::auth::OnboardingDati d;
    d.whatsapp = QStringLiteral(" +39 333 1234567 ");
    d.nomeStudio = QStringLiteral(" Atelier Nord ");
    d.citta = QStringLiteral(" Torino ");
    d.telefono = QStringLiteral(" 011 555 ");
    d.prezzoMinimo = QStringLiteral("80");
    d.tariffaOraria = QStringLiteral(" 120,5 ");
    return d;
}

TEST(OnboardingDatiBodies, TheMinimalEntriesGiveTheRequiredMembersInOrder)
{
    const vl::auth::OnboardingDati d = completi();
    const Json atteso = Json::parse(R"({
        "studio_name": "Atelier Nord",
        "studio_location": {"city": "Torino"},
        "contact_info": {"phone": "011 555"},
        "pricing": {"minimum_eur": 80.0, "hourly_rate_range_eur": {"low": 120.5}, "currency": "EUR"}
    })");
    EXPECT_EQ(d.conoscenza().dump(), atteso.dump());
    EXPECT_EQ(d.studio().dump(), Json::parse(R"({"name": "Atelier Nord", "config": {"wa_studio_number": "+39 333 1234567"}})").dump());
    EXPECT_FALSE(d.canaleWhatsapp().has_value());
}

TEST(OnboardingDatiBodies, OptionalEntriesAppearOnlyWhenTheyReadAsTheyShould)
{
    const struct {
        const char* name;
        std::function<void(vl::auth::OnboardingDati&)> imposta;
        const char* membro;
        const char* valore; // JSON text; null: the member is absent
    } cases[] = {
        {"deposit with a comma", [](auto& d) { d.acconto = QStringLiteral("12,5"); }, "pricing", R"({"minimum_eur":80.0,"hourly_rate_range_eur":{"low":120.5},"currency":"EUR","deposit_eur":12.5})"},
        {"deposit unreadable", [](auto& d) { d.acconto = QStringLiteral("tanto"); }, "pricing", R"({"minimum_eur":80.0,"hourly_rate_range_eur":{"low":120.5},"currency":"EUR"})"},
        {"letters as a minimum price", [](auto& d) { d.prezzoMinimo = QStringLiteral("abc"); }, "pricing", R"({"minimum_eur":null,"hourly_rate_range_eur":{"low":120.5},"currency":"EUR"})"},
        {"dollars keep the member names", [](auto& d) { d.valuta = QStringLiteral("USD"); }, "pricing", R"({"minimum_eur":80.0,"hourly_rate_range_eur":{"low":120.5},"currency":"USD"})"},
        {"window rounded half away", [](auto& d) { d.finestra = QStringLiteral("7.5"); }, "booking_policy", R"({"booking_window_days":8})"},
        {"window only", [](auto& d) { d.finestra = QStringLiteral("30"); d.durata = QStringLiteral(" "); }, "booking_policy", R"({"booking_window_days":30})"},
        {"both", [](auto& d) { d.finestra = QStringLiteral("14"); d.durata = QStringLiteral("90,4"); }, "booking_policy", R"({"booking_window_days":14,"default_slot_duration_minutes":90})"},
        {"both empty", [](auto&) {}, "booking_policy", nullptr},
        {"both unreadable", [](auto& d) { d.finestra = QStringLiteral("x"); d.durata = QStringLiteral("y"); }, "booking_policy", nullptr},
        {"no style", [](auto&) {}, "styles_offered", nullptr},
        {"styles in the order chosen", [](auto& d) { d.stili = {QStringLiteral("Realism"), QStringLiteral("Blackwork")}; }, "styles_offered", R"(["Realism","Blackwork"])"},
        {"styles also in the profile", [](auto& d) { d.stili = {QStringLiteral("Realism")}; }, "artist_profile", R"({"styles":["Realism"]})"},
        {"an address of spaces", [](auto& d) { d.indirizzo = QStringLiteral("   "); }, "studio_location", R"({"city":"Torino"})"},
        {"an address", [](auto& d) { d.indirizzo = QStringLiteral(" Via Po 1 "); }, "studio_location", R"({"address_label":"Via Po 1","city":"Torino"})"},
        {"a website of spaces", [](auto& d) { d.sito = QStringLiteral("  "); }, "contact_info", R"({"phone":"011 555"})"},
        {"a website", [](auto& d) { d.sito = QStringLiteral("https://nord.it "); }, "contact_info", R"({"phone":"011 555","website":"https://nord.it"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vl::auth::OnboardingDati d = completi();
        c.imposta(d);
        const Json corpo = d.conoscenza();
        if (!c.valore) {
            EXPECT_FALSE(corpo.contains(c.membro));
            continue;
        }
        ASSERT_TRUE(corpo.contains(c.membro));
        EXPECT_EQ(corpo.at(c.membro).dump(), Json::parse(c.valore).dump());
    }
}

TEST(OnboardingDatiBodies, TheChannelCredentialsGoOnlyWithAnAccountId)
{
    vl::auth::OnboardingDati d = completi();
    d.wabaId = QStringLiteral("   ");
    EXPECT_FALSE(d.canaleWhatsapp().has_value());
    d.wabaId = QStringLiteral(" 1234 ");
    ASSERT_TRUE(d.canaleWhatsapp().has_value());
    EXPECT_EQ(d.canaleWhatsapp()->dump(), R"({"credentials":{"waba_id":"1234"}})");
}

TEST(OnboardingDatiBodies, EachStepStopsAtItsFirstMissingEntry)
{
    const struct {
        const char* name;
        std::function<void(vl::auth::OnboardingDati&)> imposta;
        int passo;
        std::optional<QString> errore;
    } cases[] = {
        {"blank number", [](auto& d) { d.whatsapp = QStringLiteral("  "); }, 0, QStringLiteral("testi.onb_err_whatsapp")},
        {"number without account id", [](auto&) {}, 0, std::nullopt},
        {"name and city empty", [](auto& d) { d.nomeStudio.clear(); d.citta.clear(); }, 1, QStringLiteral("testi.onb_err_nome")},
        {"city empty", [](auto& d) { d.citta.clear(); }, 1, QStringLiteral("testi.onb_err_citta")},
        {"phone empty", [](auto& d) { d.telefono = QStringLiteral(" "); }, 1, QStringLiteral("testi.onb_err_telefono")},
        {"hourly rate empty", [](auto& d) { d.tariffaOraria.clear(); }, 2, QStringLiteral("testi.onb_err_prezzi")},
        {"letters pass", [](auto& d) { d.prezzoMinimo = QStringLiteral("abc"); }, 2, std::nullopt},
        {"summary", [](auto& d) { d = vl::auth::OnboardingDati(); }, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vl::auth::OnboardingDati d = completi();
        c.imposta(d);
        EXPECT_EQ(d.erroreDelPasso(c.passo), c.errore);
    }
}

} // namespace
} // namespace onboarding_dati_test
