#pragma once
// Readable errors: any thrown value becomes one ErroreLeggibile (a technical detail for logs
// and support, a kind, the HTTP status, and optionally the text key of a precise phrase), so
// the same failure reads the same way everywhere. The user only ever sees the phrase.
//
//   } catch (...) {
//       label->setText(vl::fraseErrore(std::current_exception()));
//   }
//
// None of these functions throws.

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace vl {

enum class GenereErrore {
    rete,      // the server could not be reached or did not answer in time
    scaduta,   // the session has expired (401)
    permesso,  // not allowed (403)
    server,    // 500 and above
    richiesta, // any other status, and a cancelled request
    ignoto,    // anything else
};

// Immutable; thrown as it is where a refusal already has its phrase (the guided demo).
class ErroreLeggibile : public std::exception {
public:
    ErroreLeggibile(QString dettaglio, GenereErrore genere, std::optional<int> status = std::nullopt,
                    std::optional<QString> chiave = std::nullopt);

    // The technical detail: for logs and support, never the main message.
    const QString& dettaglio() const { return m_dettaglio; }
    GenereErrore genere() const { return m_genere; }
    std::optional<int> status() const { return m_status; }
    // An explicit text key of the phrase, chosen from the back end's error code.
    const std::optional<QString>& chiave() const { return m_chiave; }

    // `chiave` when set, else the key of the kind ("errori.rete", ...).
    QString chiaveFrase() const;

    const char* what() const noexcept override { return m_what.constData(); }

    bool operator==(const ErroreLeggibile& other) const;

private:
    QString m_dettaglio;
    GenereErrore m_genere;
    std::optional<int> m_status;
    std::optional<QString> m_chiave;
    QByteArray m_what;
};

// The text key of a kind's phrase.
QString chiaveDelGenere(GenereErrore genere);

// Any thrown value (a null pointer for "nothing at all") as a readable error.
ErroreLeggibile leggiErrore(const std::exception_ptr& errore);
// The phrase, in the current text table, of what leggiErrore makes of the value.
QString fraseErrore(const std::exception_ptr& errore);
// The technical detail of what leggiErrore makes of the value.
QString testoErrore(const std::exception_ptr& errore);

// A result body that reports failure ({"error": code}): kind ignoto, the code as detail (empty
// without one) and the code's phrase key.
ErroreLeggibile erroreDaEsito(const nlohmann::ordered_json& corpo);

// The phrase key the back end's error code maps to; nothing for codes without their own phrase.
std::optional<QString> fraseDelCodice(const std::optional<QString>& codice);

// The back end's error code of a body: its "error" member as text, trimmed, when that has 1 to
// 60 characters and no white space.
std::optional<QString> codiceDelCorpo(const nlohmann::ordered_json& corpo);

// A technical message made short: known type prefixes dropped, the first line only, at most
// 120 characters (ending in "…" when cut), "errore" when nothing is left.
QString testoAccorciato(const QString& messaggio);

} // namespace vl
