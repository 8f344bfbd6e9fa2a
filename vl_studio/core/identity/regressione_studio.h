#pragma once
// Turning a studio back into an independent artist account, and reopening it: the preview
// (possible? what data? who still works there?), the two steps, and the confirmation word.
// No operation raises: failures become "not available" or "failed".

#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

class ApiClient;

enum class StatoAnteprima { pronta, bloccata, giaIndipendente, nonDisponibile };
enum class StatoEsito { fatto, giaCosi, bloccato, fallito };

struct ConteggiRegressione {
    std::optional<qint64> appuntamenti;
    std::optional<qint64> clienti;
    std::optional<qint64> consensiFirmati;
    std::optional<qint64> fatture;
    std::optional<qint64> vociCassa;
    std::optional<qint64> foto;
    std::optional<qint64> conversazioni;

    static ConteggiRegressione fromJson(const nlohmann::ordered_json& json);
    // ("appuntamenti", n), ("clienti", n), ("consensi", n), ("fatture", n), ("cassa", n),
    // ("foto", n), ("conversazioni", n).
    QList<QPair<QString, std::optional<qint64>>> categorie() const;
    bool operator==(const ConteggiRegressione& other) const = default;
};

// An active person who blocks the step.
struct OstacoloRegressione {
    QString personId;
    QString nome;
    QString ruolo;

    static OstacoloRegressione fromJson(const nlohmann::ordered_json& json);
    bool operator==(const OstacoloRegressione& other) const = default;
};

struct AnteprimaRegressione {
    StatoAnteprima stato = StatoAnteprima::nonDisponibile;
    ConteggiRegressione conteggi;
    QList<OstacoloRegressione> persone;
    std::optional<QString> studioId;
    std::optional<QString> bloccatoDa;

    static AnteprimaRegressione fromJson(const nlohmann::ordered_json& body);
};

struct EsitoRegressione {
    StatoEsito stato = StatoEsito::fallito;
    QList<OstacoloRegressione> persone;

    static EsitoRegressione fromJson(const nlohmann::ordered_json& body);
};

class RegressioneStudioPorta {
public:
    virtual ~RegressioneStudioPorta() = default;
    virtual QCoro::Task<AnteprimaRegressione> anteprima() = 0;
    virtual QCoro::Task<EsitoRegressione> regredisci() = 0;
    virtual QCoro::Task<EsitoRegressione> riapri() = 0;
};

// The port over the back end. The client must outlive the calls.
class RegressioneStudioApi final : public RegressioneStudioPorta {
public:
    explicit RegressioneStudioApi(ApiClient& client);
    QCoro::Task<AnteprimaRegressione> anteprima() override;
    QCoro::Task<EsitoRegressione> regredisci() override;
    QCoro::Task<EsitoRegressione> riapri() override;

private:
    QCoro::Task<EsitoRegressione> passo(QString path);
    ApiClient& m_client;
};

// The typed word, trimmed and lower-cased, is "indipendente".
bool regressioneStudioConfermata(const QString& typed);

} // namespace vl
