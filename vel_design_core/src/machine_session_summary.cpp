#include "vel_design_core/src/machine_session_summary.h"

#include <functional>

namespace veldc {

namespace {

double avg(const std::vector<MachineSessionRecord>& records, const std::function<double(const MachineStrokeAnalysis&)>& field)
{
    if (records.empty())
        return 0;
    double sum = 0;
    for (const MachineSessionRecord& r : records)
        sum += field(r.analysis);
    return sum / static_cast<double>(records.size());
}

} // namespace

MachineSessionSummary::MachineSessionSummary(std::vector<MachineSessionRecord> records,
                                             std::chrono::milliseconds duration)
    : m_records(std::move(records))
    , m_duration(duration)
{
}

double MachineSessionSummary::avgPressureScore() const
{
    return avg(m_records, [](const MachineStrokeAnalysis& a) { return a.pressureScore; });
}

double MachineSessionSummary::avgFluidityScore() const
{
    return avg(m_records, [](const MachineStrokeAnalysis& a) { return a.fluidityScore; });
}

double MachineSessionSummary::avgTremorScore() const
{
    return avg(m_records, [](const MachineStrokeAnalysis& a) { return a.tremorScore; });
}

double MachineSessionSummary::avgOverallScore() const
{
    return avg(m_records, [](const MachineStrokeAnalysis& a) { return a.overallScore; });
}

double MachineSessionSummary::totalLengthPx() const
{
    double sum = 0;
    for (const MachineSessionRecord& r : m_records)
        sum += r.analysis.lengthPx;
    return sum;
}

double MachineSessionSummary::avgPressure01() const
{
    double sum = 0;
    std::size_t count = 0;
    for (const MachineSessionRecord& r : m_records) {
        for (double q : r.analysis.pressures)
            sum += q;
        count += r.analysis.pressures.size();
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

double MachineSessionSummary::blowoutFrequency() const
{
    if (m_records.empty())
        return 0;
    std::size_t blown = 0;
    for (const MachineSessionRecord& r : m_records) {
        if (r.blowoutRatio > 0.1)
            ++blown;
    }
    return static_cast<double>(blown) / static_cast<double>(m_records.size());
}

double MachineSessionSummary::lostImpactsRatio() const
{
    std::size_t lost = 0;
    std::size_t count = 0;
    for (const MachineSessionRecord& r : m_records) {
        for (double q : r.analysis.pressures) {
            if (q < 0.15)
                ++lost;
        }
        count += r.analysis.pressures.size();
    }
    return count == 0 ? 0.0 : static_cast<double>(lost) / static_cast<double>(count);
}

QStringList MachineSessionSummary::detectedTechniques() const
{
    QStringList names;
    if (m_records.empty())
        return names;
    const std::size_t count = m_records.size();
    const double meanLength = totalLengthPx() / static_cast<double>(count);
    if (meanLength > 130 && avgFluidityScore() >= 60)
        names << QStringLiteral("Linea");
    if (count > 2 && meanLength < 220 && avgPressureScore() < 72)
        names << QStringLiteral("Sfumatura wipe");
    if (count > 4 && avgPressureScore() >= 58)
        names << QStringLiteral("Campitura");
    if (names.isEmpty())
        names << QStringLiteral("Libero");
    return names;
}

QString MachineSessionSummary::sessionGrade() const
{
    return machineScoreGrade(avgOverallScore());
}

QString machineScoreGrade(double g)
{
    if (g >= 90)
        return QStringLiteral("S");
    if (g >= 78)
        return QStringLiteral("A");
    if (g >= 64)
        return QStringLiteral("B");
    if (g >= 50)
        return QStringLiteral("C");
    if (g >= 36)
        return QStringLiteral("D");
    return QStringLiteral("F");
}

} // namespace veldc
