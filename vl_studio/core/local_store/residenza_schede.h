#pragma once
// Where each field of a client's record lives (the catalogue), the valve that keeps health
// data (GDPR art. 9) from leaving the device in a request body, and the merged reading that
// enriches a server conversation list with the device-resident fields.

#include "vl_studio/core/local_store/deposito_chiuso.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace vl {

class DepositoLocale;

enum class Residenza { server, dispositivo, nessuno, daRivedere };
enum class Conflitto { ultimaScrittura, unioneLapidi, siChiede };

struct VoceContratto {
    QString nome;
    Residenza residenza = Residenza::server;
    Conflitto conflitto = Conflitto::ultimaScrittura;
    bool articolo9 = false;
    bool contenitore = false;
    bool aperta = false;
    bool sedimento = false;
    bool ombraSulServer = false;
    QString nota;
};

struct CampoScheda {
    QString nome;
    bool articolo9 = false;
};

// The 94 entries, in catalogue order.
const QList<VoceContratto>& vociContrattoV1();
const QList<CampoScheda>& catalogoSchedeV1();
QList<CampoScheda> campiArticolo9();
// The last dot-separated part of each health field's name.
const QStringList& nomiSanitari();

// The valve's refusal.
class SchedaRisalita : public std::runtime_error {
public:
    SchedaRisalita(QStringList campi, QString rotta);
    const QStringList& campi() const { return m_campi; }
    const QString& rotta() const { return m_rotta; }
    QString toString() const;

private:
    QStringList m_campi;
    QString m_rotta;
};

// Paths of health fields anywhere inside `valore` ("a.b", "[0].c").
QStringList campiSanitariNelCorpo(const nlohmann::ordered_json& valore, const QString& prefisso = QString());
// Throws SchedaRisalita when the body carries a health field.
void controllaRisalita(const nlohmann::ordered_json& corpo, const QString& rotta);

struct StatoLetturaScheda {
    int dalDispositivo = 0;
    int soloServer = 0;
    int campi = 0;
    std::optional<MotivoDepositoChiuso> motivo;

    StatoLetturaScheda piu(const StatoLetturaScheda& altro) const;
};

struct Unione {
    nlohmann::ordered_json crmData;
    int campi = 0;
};

// The device's values win; objects merge key by key.
Unione fondi(const nlohmann::ordered_json& server, const nlohmann::ordered_json& dispositivo);

class LetturaScheda {
public:
    // The sum over the whole run.
    static StatoLetturaScheda daSempre();
    // Conversation list (a JSON array) enriched from the store; a closed store gives the
    // server's list unchanged. `deposito` may be null (no store this run).
    static QCoro::Task<nlohmann::ordered_json> componiElenco(DepositoLocale* deposito, nlohmann::ordered_json elenco,
                                                             QString studioId);

private:
    static void registra(const StatoLetturaScheda& stato);
};

} // namespace vl
