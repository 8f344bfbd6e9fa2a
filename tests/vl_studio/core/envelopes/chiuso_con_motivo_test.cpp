// The shared shape of the closed and refused failures: the text a log line or a catch site
// reads, with and without a message, and the reason and code a caller branches on.

#include "vl_studio/core/envelopes/buste_eccezioni.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/devices/roster_eccezioni.h"

#include <gtest/gtest.h>

namespace chiuso_con_motivo_test {

using namespace vl;

template<typename E>
QString testoDi(const E& errore)
{
    EXPECT_EQ(QString::fromStdString(errore.what()), errore.toString());
    return errore.toString();
}

TEST(ChiusoConMotivo, EachFailureNamesItsClassItsReasonAndItsMessage)
{
    const struct {
        QString visto;
        const char* atteso;
    } casi[] = {
        {testoDi(BustaChiusaException(MotivoBustaChiusa::cifratoTroppoGrande, QStringLiteral("32769 byte"))),
         "BustaChiusaException(cifratoTroppoGrande: 32769 byte)"},
        {testoDi(BustaChiusaException(MotivoBustaChiusa::contenutoVuoto)), "BustaChiusaException(contenutoVuoto)"},
        {testoDi(ChiaviChiuseException(MotivoChiaviChiuse::scrignoAssente, QStringLiteral("read_failed: x"))),
         "ChiaviChiuseException(scrignoAssente: read_failed: x)"},
        {testoDi(RosterChiusoException(MotivoRosterChiuso::registroNonPronto)),
         "RosterChiusoException(registroNonPronto)"},
        {testoDi(DepositoChiuso(MotivoDepositoChiuso::bustaRotta, QStringLiteral("tag"))),
         "DepositoChiuso(DEPOSITO_BUSTAROTTA: tag)"},
        {testoDi(BustaRifiutoException(QStringLiteral("coda_piena"), 429)), "BustaRifiutoException(coda_piena, stato: 429)"},
        {testoDi(ChiaviRifiutoException(QStringLiteral("rete_non_disponibile"), 0)),
         "ChiaviRifiutoException(rete_non_disponibile, stato: 0)"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(caso.visto, QString::fromLatin1(caso.atteso));
}

TEST(ChiusoConMotivo, CatchSitesStillTellTheServicesApart)
{
    const auto chiusoDa = [](auto lancia) -> QString {
        try {
            lancia();
        } catch (const RosterChiusoException& e) {
            return QStringLiteral("roster ") + nomeDi(e.motivo());
        } catch (const ChiaviChiuseException& e) {
            return QStringLiteral("chiavi ") + e.messaggio();
        } catch (const DepositoChiuso& e) {
            return QStringLiteral("deposito ") + e.codice();
        }
        return {};
    };
    EXPECT_EQ(chiusoDa([] { throw ChiaviChiuseException(MotivoChiaviChiuse::scrignoAssente, QStringLiteral("locked")); }),
              QStringLiteral("chiavi locked"));
    EXPECT_EQ(chiusoDa([] { throw RosterChiusoException(MotivoRosterChiuso::scrignoAssente); }),
              QStringLiteral("roster scrignoAssente"));
    EXPECT_EQ(chiusoDa([] { throw DepositoChiuso(MotivoDepositoChiuso::altraChiaveMadre); }),
              QStringLiteral("deposito DEPOSITO_ALTRACHIAVEMADRE"));
}

} // namespace chiuso_con_motivo_test
