#include "vl_studio/shared/sites/affiliazione_host.h"

#include <gtest/gtest.h>

namespace affiliazione_host_test {

namespace {

using json = nlohmann::ordered_json;

TEST(AffiliationHostDisplayName, NamesTheHostAndItsLocation)
{
    const struct {
        const char* name;
        json record;
        QString expected;
    } cases[] = {
        {"multi, name and other label",
         {{"host_multi_sede", true}, {"host_studio_name", " Ink Lab "}, {"host_sede_label", " Milano "}},
         QStringLiteral("Ink Lab · Milano")},
        {"multi, same text once", {{"host_multi_sede", true}, {"host_studio_name", "Milano"}, {"host_sede_label", "Milano"}},
         QStringLiteral("Milano")},
        {"multi, empty name gives the label",
         {{"host_multi_sede", true}, {"host_studio_name", ""}, {"host_sede_label", "Roma"}}, QStringLiteral("Roma")},
        {"not multi gives the name", {{"host_studio_name", " Ink Lab "}, {"host_sede_label", "Milano"}},
         QStringLiteral("Ink Lab")},
        {"multi with an empty label gives the name",
         {{"host_multi_sede", true}, {"host_studio_name", "Ink Lab"}, {"host_sede_label", "  "}}, QStringLiteral("Ink Lab")},
        {"no name gives the id", {{"host_studio_id", "s-42"}, {"host_studio_name", nullptr}}, QStringLiteral("s-42")},
        {"a present empty name wins over the id", {{"host_studio_id", "s-42"}, {"host_studio_name", ""}}, QString()},
        {"nothing gives empty text", json::object(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vl::affiliationHostDisplayName(c.record), c.expected) << c.name;
}

} // namespace

} // namespace affiliazione_host_test
