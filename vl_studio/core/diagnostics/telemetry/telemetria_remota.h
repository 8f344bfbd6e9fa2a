#pragma once
// Small rows about failing calls, uncaught errors and the duration of key steps, sent to the
// back end in batches. Rows carry no free text: labels and versions must fit narrow shapes,
// routes keep only their fixed words, messages come from the sanitised diagnostics ring.
// Everything stays in memory; losing rows is accepted (a failed batch is not retried).

#include <qcoro/qcorotask.h>

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>

namespace vl {

class DiagnosticEntry;

enum class EsitoTappa { avviata, riuscita, fallita };

enum class TappaVlStudio {
    tempoNotifica,
    tempoRitorno,
    tempoMessaggio,
    tempoChiusura,
    chatApertura,
    chatMessaggio,
    chatMedia,
    chatTemplate,
    schedaSalvataggio,
    backupProva,
    backupCloud,
};

// "giro.tempo.notifica" and so on.
QString codiceTappa(TappaVlStudio tappa);
QString nomeEsito(EsitoTappa esito);

// Shapes: none/blank -> "", a fitting label itself (lower-cased), else "non_conforme".
QString etichettaTelemetria(const std::optional<QString>& value);
QString versioneTelemetria(const QString& text);
// A route reduced to at most five fixed lower-case words, other pieces as ":".
QString rottaNormalizzata(const QString& text);
// "ms_lt250" ... "ms_ge10000".
QString fasciaDiTempo(std::chrono::microseconds duration);

class TelemetriaRemota {
public:
    using Mittente = std::function<QCoro::Task<>(QString path, nlohmann::ordered_json body)>;

    static constexpr int kMaxCoda = 120;
    static constexpr int kMaxAlMinuto = 60;
    static constexpr int kPerLotto = 25;
    static constexpr int kMaxBriciole = 8;
    static inline const QString kPercorso = QStringLiteral("/diagnostica/app");

    // Installs the sender (the signed-in client's post); waiting rows leave 50 ms later.
    static void arma(Mittente mittente);
    // Removes the sender on sign-out: rows wait (within the limits) until the next sign-in.
    static void disarma();
    static bool armata();

    static void accoda(nlohmann::ordered_json riga) noexcept;
    static QCoro::Task<> svuota();

    static void ricordaAmbienteTelemetria(const QString& versione, const QString& piattaforma);

    static void tracciaChiamataFallita(const QString& codice, const QString& rotta,
                                       std::optional<int> stato = std::nullopt) noexcept;
    static void vlStudioTappa(TappaVlStudio tappa, EsitoTappa esito, const QString& codice = {}) noexcept;
    static void vlStudioTempo(TappaVlStudio tappa, std::chrono::microseconds durata) noexcept;
    static void tracciaErroreNonCatturato(const DiagnosticEntry& entry) noexcept;

    // For tests: the queued rows, the dropped count, the breadcrumbs, a clock, and a reset.
    static int inCoda();
    static int scartate();
    static QStringList briciole();
    static void setOrologio(std::function<qint64()> msDallEpoca);
    static void reimposta();
};

} // namespace vl
