#pragma once
// Thrown instead of a session when the back end needs the user to pick a studio (the e-mail
// already has an account, or belongs to several rareved).

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace vl {

struct StudioProposto {
    QString studioId;
    QString nome;
    bool operator==(const StudioProposto& other) const = default;
};

class SceltaStudioRichiesta : public std::runtime_error {
public:
    SceltaStudioRichiesta(QString error, QString email, QList<StudioProposto> studi);

    // A body whose "error" is "account_exists" or "multiple_rareved"; else nothing.
    static std::optional<SceltaStudioRichiesta> daRisposta(const nlohmann::ordered_json& body);

    const QString& error() const { return m_error; }
    const QString& email() const { return m_email; }
    const QList<StudioProposto>& studi() const { return m_studi; }
    // "SceltaStudioRichiesta(<error>, <n> studi)".
    QString toString() const;

private:
    QString m_error;
    QString m_email;
    QList<StudioProposto> m_studi;
};

} // namespace vl
