#pragma once
// The one failure of a WhatsApp call request: why the back end refused it, with its detail
// and numeric code. The reason picks the text the user reads; the detail and code are the
// trace shown only on demand.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace vl::conversations {

// In this order.
enum class MotivoNoChiamata {
    nonCollegato, // the studio has no connected WhatsApp number
    metaRifiuta,  // WhatsApp (Meta) refused the request
    altro,        // any other failure
};

QString nomeMotivo(MotivoNoChiamata motivo);

class ErroreChiamataWa : public std::runtime_error {
public:
    ErroreChiamataWa(MotivoNoChiamata motivo, QString dettaglio = {}, int codice = 0);

    // The error for a refused request: its status (none without an answer) and decoded body.
    static ErroreChiamataWa daRisposta(std::optional<int> status, const nlohmann::ordered_json& body);

    MotivoNoChiamata motivo() const { return m_motivo; }
    const QString& dettaglio() const { return m_dettaglio; }
    int codice() const { return m_codice; }
    // The trimmed detail and "#" + code, joined by a blank; each only when present.
    QString rispostaMeta() const;

private:
    MotivoNoChiamata m_motivo;
    QString m_dettaglio;
    int m_codice;
};

} // namespace vl::conversations
