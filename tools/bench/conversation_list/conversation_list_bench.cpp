// The pipeline the conversation list runs on every build, over synthetic lists of 1,000 and
// 5,000 conversations; the "frame_budget" counter is the share of a 16 ms frame one pass takes.
#include "vl_studio/features/conversations/conversation_list.h"
#include "vl_studio/features/conversations/conversation_list_routing.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <chrono>
#include <random>

namespace {

using Json = nlohmann::ordered_json;

const char* const kStati[] = {"nuovo", "fantasma", "annullato", "appuntamento_passato", "prenotato_senza_acconto"};

Json elenco(int quante)
{
    std::mt19937 caso(42);
    const QDateTime base(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    Json righe = Json::array();
    for (int i = 0; i < quante; ++i) {
        const bool instagram = caso() % 5 == 0;
        const QString id = instagram ? QStringLiteral("ig_%1").arg(1000000 + i) : QStringLiteral("39333%1").arg(1000000 + i);
        const QDateTime quando = base.addSecs(-static_cast<int>(caso() % (60 * 24 * 3600)));
        Json riga = {{"wa_user_id", id.toStdString()},
                     {"channel", instagram ? "instagram" : "whatsapp"},
                     {"last_message", QStringLiteral("Message number %1 about a tattoo").arg(i).toStdString()},
                     {"last_sender", caso() % 2 ? "client" : "admin"},
                     {"last_ts", quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                     {"last_client_ts", quando.toString(Qt::ISODate).toStdString()},
                     {"starred", caso() % 10 == 0}};
        Json crm = {{"client_state", kStati[caso() % 5]}};
        if (caso() % 3 != 0)
            crm["name"] = QStringLiteral("Client %1").arg(i).toStdString();
        riga["crm_data"] = std::move(crm);
        righe.push_back(std::move(riga));
    }
    return righe;
}

void BM_ListPipeline(benchmark::State& state)
{
    using namespace vl::conversations;
    const Json grezze = elenco(static_cast<int>(state.range(0)));
    RitocchiElenco ritocchi;
    for (int i = 0; i < 20; ++i) {
        const QString id = QString::fromStdString(grezze[i * 7]["wa_user_id"].get<std::string>());
        ritocchi.insert(id, RitoccoRiga{id, QStringLiteral("new"), QStringLiteral("client"),
                                        QStringLiteral("2025-03-11T10:00:00.000Z"), std::nullopt});
    }
    const NomiVisualizzati nomi{{}, QStringLiteral("Client"), QStringLiteral("Test chat")};
    const QDateTime adesso(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    for (auto _ : state) {
        // The fetched list arrives as a fresh value that the pipeline may consume; its copy here
        // stands for the fetch and is not timed.
        state.PauseTiming();
        Json righe = grezze;
        state.ResumeTiming();
        sortConversationsByRecency(righe);
        righe = applicaRitocchi(std::move(righe), ritocchi);
        const QHash<QString, int> indici = indiciClientiStabili(righe);
        Json scheda = filterConversationsByChannel(std::move(righe), ConversationsChannelTab::whatsapp);
        QHash<QString, QString> nomiPerCliente;
        for (const Json& riga : scheda) {
            const QString id = rigaTesto(riga, "wa_user_id");
            const auto indice = indici.constFind(id);
            nomiPerCliente.insert(id, conversationListDisplayName(
                                          riga, indice == indici.constEnd() ? std::nullopt : std::optional<int>(*indice), nomi));
        }
        Json trovate = filterConversationsBySearch(std::move(scheda), nomiPerCliente, QStringLiteral("client 1"));
        const GruppiConversazioni gruppi = dividiInGruppi(
            std::move(trovate), [](const Json& r) { return rigaTesto(r, "last_sender") == QStringLiteral("client"); }, adesso);
        benchmark::DoNotOptimize(gruppi);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListPipeline)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The budget is one frame: print the share of it each size takes.
    class Budget : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                const double ms = run.GetAdjustedRealTime()
                    * (run.time_unit == benchmark::kMillisecond ? 1.0 : run.time_unit == benchmark::kMicrosecond ? 1e-3 : 1e-6);
                std::printf("%s: %.2f ms of the 16 ms frame (%.2fx)\n", run.benchmark_name().c_str(), ms, ms / 16.0);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
