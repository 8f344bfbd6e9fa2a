#include "vl_studio/core/push/chiamate_di_sistema.h"

#include "platform/state/provider_container.h"

#include "tests/support/task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace chiamate_di_sistema_test {

namespace {

TEST(ChiamateDiSistema, WithoutASystemCallScreenTheAppRingsItselfAndNoMoveArrives)
{
    velplat::ProviderContainer container;
    const std::shared_ptr<vl::ChiamateDiSistema> chiamate = container.read(vl::chiamateDiSistemaProvider);
    ASSERT_TRUE(chiamate);
    EXPECT_EQ(chiamate, vl::chiamateDiSistemaAssenti()) << "always the same object";
    EXPECT_FALSE(chiamate->mostraChiamate());

    QSignalSpy mosse(chiamate.get(), &vl::ChiamateDiSistema::mossa);
    veltest::waitOrThrow(chiamate->fine(QStringLiteral("call-1"), vl::FineSistema::persa));
    EXPECT_EQ(mosse.count(), 0);
}

TEST(ChiamateDiSistema, ACallUpdateStateNamesTheEndToTellTheSystem)
{
    struct Case {
        const char* stato;
        std::optional<vl::FineSistema> fine;
    };
    const Case cases[] = {
        {"in_corso", vl::FineSistema::rispostaAltrove},
        {"rifiutata", vl::FineSistema::rifiutataAltrove},
        {"persa", vl::FineSistema::persa},
        {"finita", vl::FineSistema::finita},
        {"fallita", vl::FineSistema::errore},
        {"squilla", std::nullopt},
        {"sconosciuto", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::fineDaStatoChiamata(QString::fromLatin1(c.stato)), c.fine) << c.stato;
}

} // namespace

} // namespace chiamate_di_sistema_test
