#pragma once
// The AI agent's estimate for a group booking (a party): each person's work and a total,
// carried in the client's CRM data. Amounts are read from euros into integer cents, so a
// difference below one cent never counts.

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

struct MembroStimato {
    std::optional<QString> ruolo;
    std::optional<qint64> preventivoCents;
    std::optional<qint64> minimoCents;
    std::optional<qint64> massimoCents;
    QStringList voci;

    static MembroStimato dalJson(const nlohmann::ordered_json& json);
    bool operator==(const MembroStimato&) const = default;
};

size_t qHash(const MembroStimato& membro, size_t seed = 0) noexcept;

struct StimaParty {
    QList<MembroStimato> membri;
    std::optional<qint64> preventivoTotaleCents;
    std::optional<qint64> minutiTotali;

    // No members, no totals.
    static const StimaParty& vuota();
    // The first of "agent_state", "estimate" and the map itself that holds at least one person.
    static StimaParty dalCrm(const nlohmann::ordered_json& crm);

    // The people's quotes added up, a missing one counting 0.
    qint64 sommaCents() const;
    int senzaPreventivo() const;
    // Nothing while someone has no quote; else the stated total, or the sum without one.
    std::optional<qint64> totaleAffermabileCents() const;
    // The stated total differs from the sum by more than one cent (only when everyone is quoted).
    bool totaleDiscorda() const;
    bool operator==(const StimaParty&) const = default;
};

} // namespace vl
