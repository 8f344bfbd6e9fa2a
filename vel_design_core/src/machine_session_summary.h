#pragma once
// A recorded practice session with the simulated machine: one record per machine stroke
// (its analysis and blow-out share) and the figures the summary sheet shows. Every figure is
// computed on demand from the records; nothing is cached.

#include "vel_design_core/src/machine_stroke_analysis.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace veldc {

struct MachineSessionRecord {
    MachineStrokeAnalysis analysis;
    double blowoutRatio = 0; // share of blown-out dots of that stroke
};

class MachineSessionSummary {
public:
    MachineSessionSummary(std::vector<MachineSessionRecord> records, std::chrono::milliseconds duration);

    const std::vector<MachineSessionRecord>& records() const { return m_records; }
    std::chrono::milliseconds duration() const { return m_duration; }

    // Means, shares and sums are 0 when there is nothing to take them over.
    bool isEmpty() const { return m_records.empty(); }
    double avgPressureScore() const;
    double avgFluidityScore() const;
    double avgTremorScore() const;
    double avgOverallScore() const;
    double totalLengthPx() const;
    // Over every pressure value of every record together.
    double avgPressure01() const;
    // Share of records with more than 10 % blown-out dots.
    double blowoutFrequency() const;
    // Share of all pressure values below 0.15, over all records together.
    double lostImpactsRatio() const;
    // Names shown as they are: "Linea", "Sfumatura wipe", "Campitura", or "Libero".
    QStringList detectedTechniques() const;
    QString sessionGrade() const;

private:
    std::vector<MachineSessionRecord> m_records;
    std::chrono::milliseconds m_duration;
};

// The six-letter grade of an overall score, for a session mean or a single stroke.
QString machineScoreGrade(double overallScore);

} // namespace veldc
