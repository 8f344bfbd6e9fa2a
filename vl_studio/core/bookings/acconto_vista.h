#pragma once
// The deposit (acconto) of a booking as the calendar's panels, rows and deposit client read it:
// promised in cash, cashed, refunded, expired or cancelled, by some method, maybe collected on
// a day, with or without a fiscal document. Amounts are integer cents.

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

enum class StatoAcconto { promessoContanti, incassato, rimborsato, scaduto, annullato, sconosciuto };
enum class MetodoAcconto { card, bank, paypal, cash, other };

// Trimmed and lower-cased; `sconosciuto` for anything unlisted.
StatoAcconto statoAccontoDa(const std::optional<QString>& testo);
// Trimmed and lower-cased ("contanti" is cash); nothing for anything unlisted.
std::optional<MetodoAcconto> metodoAccontoDa(const std::optional<QString>& testo);
// The wire text; "sconosciuto" for the unknown state.
QString testoStatoAcconto(StatoAcconto stato);
QString testoMetodoAcconto(MetodoAcconto metodo);
// The text key of the method's label in the deposit form ("deposito.metodo_card").
QString chiaveEtichettaMetodo(MetodoAcconto metodo);

struct AccontoVista {
    std::optional<QString> depositId;
    std::optional<QString> appointmentId;
    StatoAcconto stato = StatoAcconto::sconosciuto;
    std::optional<qint64> importoCents;
    QString valuta = QStringLiteral("EUR");
    std::optional<MetodoAcconto> metodo;
    std::optional<QDate> ritiro;
    std::optional<QString> documentoId;
    std::optional<QString> rigaRitiroId;
    std::optional<QString> incassatoDa;

    // The unknown deposit: state unknown, "EUR", nothing else.
    static const AccontoVista& sconosciuto();
    // The unknown deposit when "esiste" is exactly false.
    static AccontoVista dalJson(const nlohmann::ordered_json& json);
    // From a calendar row's "deposit" object; the unknown deposit without one.
    static AccontoVista dallaRiga(const nlohmann::ordered_json& riga);

    // Cashed with no fiscal document.
    bool incassatoSenzaDocumento() const;
    // For logs.
    QString toString() const;
    bool operator==(const AccontoVista&) const = default;
};

size_t qHash(const AccontoVista& acconto, size_t seed = 0) noexcept;

} // namespace vl
