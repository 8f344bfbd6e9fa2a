#include "vl_studio/core/vault/stato_backup.h"

#include <QDebug>

#include <stdexcept>
#include <typeinfo>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::optional<qint64> interoOpzionale(const Json& oggetto, const char* chiave)
{
    if (!oggetto.contains(chiave) || oggetto.at(chiave).is_null())
        return std::nullopt;
    const Json& v = oggetto.at(chiave);
    if (!v.is_number_integer())
        throw std::invalid_argument(std::string("chiave non intera: ") + chiave);
    return v.get<qint64>();
}

bool booleano(const Json& oggetto, const char* chiave)
{
    if (!oggetto.contains(chiave) || oggetto.at(chiave).is_null())
        return false;
    const Json& v = oggetto.at(chiave);
    if (!v.is_boolean())
        throw std::invalid_argument(std::string("chiave non booleana: ") + chiave);
    return v.get<bool>();
}

QString comeTesto(const Json& v)
{
    return QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump());
}

Json oppureNull(const std::optional<qint64>& v)
{
    return v ? Json(*v) : Json(nullptr);
}

std::optional<QDateTime> inData(const std::optional<qint64>& ms)
{
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}

} // namespace

StatoBackup StatoBackup::daJson(const Json& valore)
{
    StatoBackup stato;
    if (!valore.is_object())
        return stato;
    stato.serieAlta = interoOpzionale(valore, "serie_alta").value_or(0);
    stato.ultimoCompletoMs = interoOpzionale(valore, "ultimo_completo_ms");
    stato.ultimoQualsiasiMs = interoOpzionale(valore, "ultimo_qualsiasi_ms");
    stato.ultimoCloudMs = interoOpzionale(valore, "ultimo_cloud_ms");
    stato.ultimaProvaMs = interoOpzionale(valore, "ultima_prova_ms");
    stato.ultimaProvaRiuscita = booleano(valore, "ultima_prova_riuscita");
    stato.codiceMostrato = booleano(valore, "codice_mostrato");
    stato.codiceVerificatoMs = interoOpzionale(valore, "codice_verificato_ms");
    if (valore.contains("esiti") && valore.at("esiti").is_object()) {
        for (const auto& [chiave, v] : valore.at("esiti").items())
            stato.esitiPerDestinazione.insert(QString::fromStdString(chiave), comeTesto(v));
    }
    if (valore.contains("ultimo_errore") && !valore.at("ultimo_errore").is_null()) {
        if (!valore.at("ultimo_errore").is_string())
            throw std::invalid_argument("chiave non testuale: ultimo_errore");
        stato.ultimoErrore = QString::fromStdString(valore.at("ultimo_errore").get<std::string>());
    }
    if (valore.contains("mancanze") && valore.at("mancanze").is_array()) {
        for (const Json& v : valore.at("mancanze"))
            stato.ultimeMancanze.append(comeTesto(v));
    }
    return stato;
}

Json StatoBackup::comeJson() const
{
    Json esiti = Json::object();
    for (auto it = esitiPerDestinazione.cbegin(); it != esitiPerDestinazione.cend(); ++it)
        esiti[it.key().toStdString()] = it.value().toStdString();
    Json mancanze = Json::array();
    for (const QString& codice : ultimeMancanze)
        mancanze.push_back(codice.toStdString());
    Json j = Json::object();
    j["serie_alta"] = serieAlta;
    j["ultimo_completo_ms"] = oppureNull(ultimoCompletoMs);
    j["ultimo_qualsiasi_ms"] = oppureNull(ultimoQualsiasiMs);
    j["ultimo_cloud_ms"] = oppureNull(ultimoCloudMs);
    j["ultima_prova_ms"] = oppureNull(ultimaProvaMs);
    j["ultima_prova_riuscita"] = ultimaProvaRiuscita;
    j["codice_mostrato"] = codiceMostrato;
    j["codice_verificato_ms"] = oppureNull(codiceVerificatoMs);
    j["esiti"] = esiti;
    j["ultimo_errore"] = ultimoErrore ? Json(ultimoErrore->toStdString()) : Json(nullptr);
    j["mancanze"] = mancanze;
    return j;
}

StatoBackup StatoBackup::copiaCon(const ModificheStato& m) const
{
    StatoBackup nuovo = *this;
    if (m.serieAlta && *m.serieAlta >= serieAlta)
        nuovo.serieAlta = *m.serieAlta;
    if (m.ultimoCompletoMs)
        nuovo.ultimoCompletoMs = m.ultimoCompletoMs;
    if (m.ultimoQualsiasiMs)
        nuovo.ultimoQualsiasiMs = m.ultimoQualsiasiMs;
    if (m.ultimoCloudMs)
        nuovo.ultimoCloudMs = m.ultimoCloudMs;
    if (m.ultimaProvaMs)
        nuovo.ultimaProvaMs = m.ultimaProvaMs;
    if (m.ultimaProvaRiuscita)
        nuovo.ultimaProvaRiuscita = *m.ultimaProvaRiuscita;
    if (m.esitiPerDestinazione)
        nuovo.esitiPerDestinazione = *m.esitiPerDestinazione;
    if (m.ultimeMancanze)
        nuovo.ultimeMancanze = *m.ultimeMancanze;
    if (m.azzeraErrore)
        nuovo.ultimoErrore.reset();
    else if (m.ultimoErrore)
        nuovo.ultimoErrore = m.ultimoErrore;
    return nuovo;
}

std::optional<QDateTime> StatoBackup::ultimoCompleto() const { return inData(ultimoCompletoMs); }
std::optional<QDateTime> StatoBackup::ultimoQualsiasi() const { return inData(ultimoQualsiasiMs); }
std::optional<QDateTime> StatoBackup::ultimoCloud() const { return inData(ultimoCloudMs); }
std::optional<QDateTime> StatoBackup::ultimaProva() const { return inData(ultimaProvaMs); }

ArchivioStatoBackup::ArchivioStatoBackup(velplat::SecureStore& archivio)
    : m_archivio(archivio)
{
}

QCoro::Task<StatoBackup> ArchivioStatoBackup::leggiRigoroso()
{
    const std::optional<QString> testo = co_await m_archivio.read(QString::fromLatin1(kChiaveStatoBackup));
    if (!testo || testo->isEmpty())
        co_return StatoBackup{};
    try {
        StatoBackup stato = StatoBackup::daJson(Json::parse(testo->toStdString()));
        co_return stato;
    } catch (const std::exception&) {
        // A damaged value reads as the default; the next run that gets past its plan replaces it.
        co_return StatoBackup{};
    }
}

QCoro::Task<StatoBackup> ArchivioStatoBackup::leggi()
{
    try {
        StatoBackup stato = co_await leggiRigoroso();
        co_return stato;
    } catch (const std::exception& e) {
        qWarning() << "[backup] stato non letto:" << typeid(e).name();
        co_return StatoBackup{};
    }
}

QCoro::Task<> ArchivioStatoBackup::scrivi(StatoBackup stato)
{
    const QString testo = QString::fromStdString(stato.comeJson().dump());
    co_await m_archivio.write(QString::fromLatin1(kChiaveStatoBackup), testo);
}

QCoro::Task<std::optional<QString>> ArchivioStatoBackup::cartellaFile()
{
    std::optional<QString> cartella = co_await m_archivio.read(QString::fromLatin1(kChiaveCartellaFile));
    if (cartella && cartella->isEmpty())
        cartella.reset();
    co_return cartella;
}

} // namespace vl
