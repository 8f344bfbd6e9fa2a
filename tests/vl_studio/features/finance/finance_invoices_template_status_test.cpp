#include "invoice_template_back_end.h"

#include "tests/support/task_wait.h"
#include "vl_studio/features/finance/providers/finance_invoices_notifier.h"

#include <gtest/gtest.h>

namespace finance_invoices_template_status_test {

namespace {

using invoice_template_back_end::TemplateBackEnd;

TEST(FinanceInvoicesTemplateStatus, StatusReadsCompleteExactlyTrueAndCountryOrItaly)
{
    const struct {
        const char* answer;
        bool complete;
        const char* country;
    } cases[] = {{R"({"complete": true, "country": "de"})", true, "de"},
                 {R"({"complete": "true", "country": "fr"})", false, "fr"},
                 {R"({"complete": 1})", false, "it"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TemplateBackEnd back;
        back.rispondiGet(200, c.answer);
        auto container = back.contenitore();
        EXPECT_FALSE(container->read(vl::finance::financeInvoicesProvider).templateComplete);
        veltest::waitOrThrow(container->readNotifier(vl::finance::financeInvoicesProvider).refreshTemplateStatus());
        const vl::finance::FinanceInvoicesState state = container->read(vl::finance::financeInvoicesProvider);
        EXPECT_EQ(state.templateComplete, c.complete);
        EXPECT_EQ(state.templateCountry, QString::fromUtf8(c.country));
    }
}

TEST(FinanceInvoicesTemplateStatus, AFailedStatusLoadKeepsTheStateAndDoesNotThrow)
{
    TemplateBackEnd back;
    back.rispondiGet(200, R"({"complete": true, "country": "pt"})");
    auto container = back.contenitore();
    auto& invoices = container->readNotifier(vl::finance::financeInvoicesProvider);
    veltest::waitOrThrow(invoices.refreshTemplateStatus());
    back.rispondiGet(500, R"({"error": "boom"})");
    EXPECT_NO_THROW(veltest::waitOrThrow(invoices.refreshTemplateStatus()));
    EXPECT_TRUE(container->read(vl::finance::financeInvoicesProvider).templateComplete);
    EXPECT_EQ(container->read(vl::finance::financeInvoicesProvider).templateCountry, QStringLiteral("pt"));
}

TEST(FinanceInvoicesTemplateStatus, SaveReloadsTheStatusAndAFailedSaveReachesTheCaller)
{
    TemplateBackEnd back;
    back.rispondiGet(200, R"({"complete": true, "country": "es"})");
    auto container = back.contenitore();
    auto& invoices = container->readNotifier(vl::finance::financeInvoicesProvider);
    veltest::waitOrThrow(invoices.saveInvoiceTemplate({{"country", "es"}}));
    EXPECT_EQ(back.ultimoPost(), (nlohmann::ordered_json{{"country", "es"}}));
    EXPECT_EQ(back.richieste("GET"), 1);
    EXPECT_EQ(container->read(vl::finance::financeInvoicesProvider).templateCountry, QStringLiteral("es"));

    back.rispondiPost(422, R"({"error": "invalid"})");
    EXPECT_ANY_THROW(veltest::waitOrThrow(invoices.saveInvoiceTemplate({{"country", "it"}})));
    EXPECT_EQ(back.richieste("GET"), 1);
    back.rispondiGet(503, R"({"error": "down"})");
    EXPECT_ANY_THROW(veltest::waitOrThrow(invoices.loadInvoiceTemplateRaw()));
}

} // namespace

} // namespace finance_invoices_template_status_test
