// The thread shown for one client is rebuilt on every change of the server list, the local
// rows or the translations: a 2,000-message thread must merge within one 16 ms frame. The
// rows mix every form the merge meets: server rows with zoneless UTC times, provisional and
// confirmed rows with microsecond "Z" times, socket rows with millisecond "Z" times, some of
// them already in the server list. At the end each figure is printed against the budget.

#include "vl_studio/features/conversations/conversation_thread_rows.h"
#include "vl_studio/features/conversations/traduzioni_notifier.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

constexpr int kServer = 1900;
constexpr int kLocali = 60;
constexpr int kSocket = 40;
constexpr double kBudgetMs = 16.0;

const QDateTime kInizio = QDateTime::fromString(QStringLiteral("2025-01-01T08:00:00Z"), Qt::ISODate);

Json rigaServer(int i)
{
    const QDateTime quando = kInizio.addSecs(i * 97);
    const bool cliente = i % 3 != 0;
    Json riga = Json::object();
    riga["id"] = "srv_" + std::to_string(i);
    riga["studio_id"] = "studio-di-prova";
    riga["wa_user_id"] = "393331112233";
    riga["sender_type"] = cliente ? "client" : "admin";
    riga["content"] = "Messaggio numero " + std::to_string(i) + " con un po' di testo come in una vera chat";
    riga["channel"] = "whatsapp";
    riga["status"] = "delivered";
    riga["metadata"] = Json::object();
    riga["created_at"] = quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    riga["reactions"] = Json::array();
    return riga;
}

struct Thread {
    Json server = Json::array();
    Json locali = Json::array();
};

const Thread& thread()
{
    static const Thread fatto = [] {
        Thread t;
        for (int i = 0; i < kServer; ++i)
            t.server.push_back(rigaServer(i));
        const auto fine = std::chrono::system_clock::time_point(
            std::chrono::milliseconds(kInizio.addSecs(kServer * 97).toMSecsSinceEpoch()));
        for (int i = 0; i < kLocali; ++i) {
            Json riga = buildOptimisticTextMessage(idLocaleTesto(fine + std::chrono::microseconds(i)), std::nullopt, std::nullopt,
                                                   QStringLiteral("u1"), QStringLiteral("admin"),
                                                   QStringLiteral("Risposta %1").arg(i), QStringLiteral("393331112233"));
            riga["created_at"] = oraProvvisoria(fine - std::chrono::seconds(600 - i * 7)).toStdString();
            // A third of them already confirmed by their send answer.
            if (i % 3 == 0)
                riga = rigaDaEsitoInvio(riga, Json{{"ok", true}, {"message_id", "conf_" + std::to_string(i)}, {"graph_accepted", true}});
            t.locali.push_back(riga);
        }
        for (int i = 0; i < kSocket; ++i) {
            // Half are rows the server list already holds (a refetch raced the socket).
            Json riga = i % 2 == 0 ? rigaServer(kServer - 1 - i) : rigaServer(kServer + i);
            riga["created_at"] = kInizio.addSecs((kServer + i) * 97).toString(Qt::ISODateWithMs).toStdString();
            t.locali.push_back(riga);
        }
        return t;
    }();
    return fatto;
}

const Traduzioni& traduzioni()
{
    static const Traduzioni fatte = [] {
        Traduzioni t;
        for (int i = 0; i < kServer; i += 2)
            t.insert(QStringLiteral("srv_%1").arg(i), Traduzione{QStringLiteral("Translated message %1").arg(i), QStringLiteral("en")});
        return t;
    }();
    return fatte;
}

void BM_UnisciThread2000(benchmark::State& state)
{
    const Thread& t = thread();
    for (auto _ : state) {
        Json unite = mergeConversationMessages(t.server, t.locali);
        benchmark::DoNotOptimize(unite);
        if (unite.size() < 1900)
            state.SkipWithError("rows went missing");
    }
    state.SetItemsProcessed(state.iterations() * (kServer + kLocali + kSocket));
}
BENCHMARK(BM_UnisciThread2000)->Unit(benchmark::kMillisecond);

// The merged thread with translations laid over it, as the translated view rebuilds it.
void BM_UnisciETraduciThread2000(benchmark::State& state)
{
    const Thread& t = thread();
    for (auto _ : state) {
        Json mostrate = sovrapponiTraduzioni(mergeConversationMessages(t.server, t.locali), traduzioni());
        benchmark::DoNotOptimize(mostrate);
    }
    state.SetItemsProcessed(state.iterations() * (kServer + kLocali + kSocket));
}
BENCHMARK(BM_UnisciETraduciThread2000)->Unit(benchmark::kMillisecond);

// The console report, then each figure against the 16 ms frame.
class RapportoSulBudget final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_tempi[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [nome, ms] : m_tempi)
            std::printf("%s: %.2f ms of the %.0f ms budget (%s)\n", nome.c_str(), ms, kBudgetMs,
                        ms <= kBudgetMs ? "within" : "OVER");
    }

private:
    std::map<std::string, double> m_tempi;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RapportoSulBudget rapporto;
    benchmark::RunSpecifiedBenchmarks(&rapporto);
    benchmark::Shutdown();
    return 0;
}
