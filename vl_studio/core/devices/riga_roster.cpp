#include "vl_studio/core/devices/riga_roster.h"

#include "vl_studio/core/devices/risposta_relay.h"

#include <QRegularExpression>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::optional<bool> booleano(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

bool soloVero(const Json& oggetto, const char* chiave)
{
    return booleano(oggetto, chiave).value_or(false);
}

QString testo(const Json& oggetto, const char* chiave)
{
    return testoJson(oggetto, chiave).trimmed();
}

} // namespace

QString nomeDi(GenereDispositivo genere)
{
    switch (genere) {
    case GenereDispositivo::mobile: return QStringLiteral("mobile");
    case GenereDispositivo::desktop: return QStringLiteral("desktop");
    case GenereDispositivo::web: return QStringLiteral("web");
    }
    return QString();
}

QString nomeDi(StatoDispositivo stato)
{
    switch (stato) {
    case StatoDispositivo::pending: return QStringLiteral("pending");
    case StatoDispositivo::active: return QStringLiteral("active");
    case StatoDispositivo::revoked: return QStringLiteral("revoked");
    }
    return QString();
}

std::optional<GenereDispositivo> genereDaValore(const QString& valore)
{
    const QString nome = valore.trimmed().toLower();
    for (const auto genere : {GenereDispositivo::mobile, GenereDispositivo::desktop, GenereDispositivo::web}) {
        if (nomeDi(genere) == nome)
            return genere;
    }
    return std::nullopt;
}

std::optional<StatoDispositivo> statoDaValore(const QString& valore)
{
    const QString nome = valore.trimmed().toLower();
    for (const auto stato : {StatoDispositivo::pending, StatoDispositivo::active, StatoDispositivo::revoked}) {
        if (nomeDi(stato) == nome)
            return stato;
    }
    return std::nullopt;
}

std::optional<RigaRoster> RigaRoster::daJson(const Json& valore)
{
    if (!valore.is_object())
        return std::nullopt;
    RigaRoster riga;
    riga.deviceId = testo(valore, "device_id");
    const auto stato = statoDaValore(testoJson(valore, "stato"));
    if (riga.deviceId.isEmpty() || !stato)
        return std::nullopt;
    riga.stato = *stato;
    riga.genere = genereDaValore(testoJson(valore, "kind"));
    riga.piattaforma = testo(valore, "platform");
    riga.etichetta = testo(valore, "label");
    riga.impronta = testo(valore, "impronta");
    riga.ultimoAccesso = testo(valore, "ultimo_accesso");
    riga.scadeIl = testo(valore, "scade_il");
    riga.scaduta = soloVero(valore, "scaduta");
    riga.principale = booleano(valore, "principale");
    riga.collegatoCon = testo(valore, "collegato_con");
    return riga;
}

QList<RigaRoster> RigaRoster::elencoDaJson(const Json& valore)
{
    QList<RigaRoster> righe;
    if (!valore.is_array())
        return righe;
    for (const auto& elemento : valore) {
        if (auto riga = daJson(elemento))
            righe << *riga;
    }
    return righe;
}

std::optional<QDateTime> RigaRoster::ultimoAccessoUtc() const
{
    const QDateTime quando = QDateTime::fromString(ultimoAccesso, Qt::ISODateWithMs);
    if (!quando.isValid())
        return std::nullopt;
    return quando.toUTC();
}

EsitoArruolamento EsitoArruolamento::daJson(const Json& corpo)
{
    EsitoArruolamento esito;
    if (!corpo.is_object())
        return esito;
    esito.deviceId = testo(corpo, "device_id");
    esito.impronta = testoJson(corpo, "impronta");
    esito.stato = statoDaValore(testoJson(corpo, "stato")).value_or(StatoDispositivo::pending);
    esito.richiedeConferma = soloVero(corpo, "needs_confirmation");
    esito.codiceConferma = testoJson(corpo, "codice_conferma");
    const auto scade = corpo.find("qr_scade_ms");
    esito.qrScadeMs = scade == corpo.end() ? 0 : interoDaJson(*scade);
    const QString qr = testoJson(corpo, "qr");
    const QString atteso = caricoQr(esito.codiceConferma, esito.deviceId, esito.impronta, kMagicQrDispositivo,
                                    esito.qrScadeMs);
    esito.qr = !qr.isEmpty() && qr == atteso ? qr : QString();
    esito.riaccoppiamento = testoJson(corpo, "riaccoppiamento");
    const auto roster = corpo.find("roster");
    if (roster != corpo.end())
        esito.roster = RigaRoster::elencoDaJson(*roster);
    esito.genesi = soloVero(corpo, "genesi");
    esito.collegatoCon = testoJson(corpo, "collegato_con");
    esito.principale = booleano(corpo, "principale");
    return esito;
}

qint64 interoDaJson(const Json& valore)
{
    if (valore.is_number_integer())
        return valore.get<qint64>();
    bool ok = false;
    const qint64 numero = testoJson(valore).toLongLong(&ok, 10);
    return ok ? numero : 0;
}

QString improntaCompatta(const QString& impronta)
{
    QString compatta;
    for (const QChar c : impronta) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
            compatta += c.toUpper();
    }
    return compatta;
}

QString caricoQr(const QString& codice, const QString& deviceId, const QString& impronta, const QString& magic,
                 qint64 scadeMs)
{
    static const QRegularExpression kDevice(QStringLiteral("^[0-9a-f]{32}$"));
    static const QRegularExpression kCodice(QStringLiteral("^[0-9]{6}$"));
    static const QRegularExpression kImpronta(QStringLiteral("^[0-9A-F]{32}$"));
    const QString device = deviceId.trimmed().toLower();
    const QString cifre = codice.trimmed();
    const QString compatta = improntaCompatta(impronta);
    if (!kDevice.match(device).hasMatch() || !kCodice.match(cifre).hasMatch() || !kImpronta.match(compatta).hasMatch()
        || scadeMs <= 0)
        return QString();
    return QStringList{magic, device, cifre, compatta, QString::number(scadeMs)}.join(QLatin1Char('|'));
}

qint64 orologioDiSistema()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace vl
