#include "vl_studio/features/legal/leggi_licenze.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace leggi_licenze_test {

// A registry stream over fixed entries; `rotto` fails after them. `chiuso` is set when the
// stream is released, whether it ended or not.
QCoro::AsyncGenerator<vl::legal::VoceLicenza> flussoDi(std::vector<vl::legal::VoceLicenza> voci, bool rotto,
                                                std::shared_ptr<bool> chiuso)
{
    struct Chiusura {
        std::shared_ptr<bool> chiuso;
        ~Chiusura() { *chiuso = true; }
    } chiusura{chiuso};
    for (vl::legal::VoceLicenza& voce : voci)
        co_yield voce;
    if (rotto)
        throw std::runtime_error("registry unreadable");
}

TEST(LeggiLicenze, TextsGatheredPerPackageInRegistryOrderPackagesByLowerCaseName)
{
    auto chiuso = std::make_shared<bool>(false);
    std::vector<vl::legal::VoceLicenza> voci = {
        {{QStringLiteral("b")}, {QStringLiteral("MIT"), QStringLiteral("Permission is granted.")}},
        {{QStringLiteral("A"), QStringLiteral("b")}, {QStringLiteral("BSD")}},
        {{QStringLiteral("Inter")}, {QStringLiteral("SIL Open Font License")}},
    };
    const vl::legal::MappaLicenze mappa = veltest::waitOrThrow(vl::legal::leggiLicenze(flussoDi(std::move(voci), false, chiuso)));
    ASSERT_EQ(mappa.size(), 3);
    EXPECT_EQ(mappa[0].first, QStringLiteral("A"));
    EXPECT_EQ(mappa[1].first, QStringLiteral("b"));
    EXPECT_EQ(mappa[2].first, QStringLiteral("Inter"));
    EXPECT_EQ(mappa[0].second, QStringList{QStringLiteral("BSD")});
    EXPECT_EQ(mappa[1].second, (QStringList{QStringLiteral("MIT\n\nPermission is granted."), QStringLiteral("BSD")}));
    EXPECT_TRUE(*chiuso);
}

TEST(LeggiLicenze, AFailingStreamIsReleasedAndItsFailureReachesTheCaller)
{
    auto chiuso = std::make_shared<bool>(false);
    std::vector<vl::legal::VoceLicenza> voci = {{{QStringLiteral("a")}, {QStringLiteral("MIT")}}};
    EXPECT_THROW(veltest::waitOrThrow(vl::legal::leggiLicenze(flussoDi(std::move(voci), true, chiuso))), std::runtime_error);
    EXPECT_TRUE(*chiuso);
}

} // namespace leggi_licenze_test
