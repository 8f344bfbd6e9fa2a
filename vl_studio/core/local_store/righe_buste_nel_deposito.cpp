#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"

#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/local_store/deposito_locale.h"

#include <QDateTime>

namespace vl {

namespace {

nlohmann::ordered_json contenutoDi(const RigaBustaAperta& r)
{
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["env_id"] = r.idBusta.toStdString();
    o["seq"] = r.seq;
    o["conv_ref"] = r.convRef.toStdString();
    o["sender_device"] = r.dispositivoMittente.toStdString();
    o["client_msg_id"] = r.idMessaggioCliente.toStdString();
    o["epoca"] = r.epoca;
    o["kind"] = r.genere;
    o["creata_il"] = r.creataIl.toStdString();
    o["contenuto"] = r.contenuto.is_object() ? r.contenuto : nlohmann::ordered_json::object();
    return o;
}

QString testoDi(const nlohmann::ordered_json& o, const char* chiave)
{
    const auto it = o.find(chiave);
    if (it == o.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The kind's code: a number gives its integer part, a text is read as an integer.
std::optional<int> genereDa(const nlohmann::ordered_json& valore)
{
    std::optional<qint64> codice;
    if (valore.is_number())
        codice = qint64(valore.get<double>());
    else if (valore.is_string()) {
        bool ok = false;
        const qint64 letto = QString::fromStdString(valore.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            codice = letto;
    }
    if (!codice || *codice < 0 || *codice > 2)
        return std::nullopt;
    return int(*codice);
}

std::optional<RigaBustaAperta> daChiaro(const nlohmann::ordered_json& o)
{
    RigaBustaAperta r;
    r.idBusta = testoDi(o, "env_id").trimmed();
    const auto genere = o.contains("kind") ? genereDa(o.at("kind")) : std::nullopt;
    const auto seq = o.find("seq");
    if (r.idBusta.isEmpty() || !genere || seq == o.end() || !seq->is_number())
        return std::nullopt;
    r.genere = *genere;
    r.seq = seq->is_number_integer() ? seq->get<qint64>() : qint64(seq->get<double>());
    r.convRef = testoDi(o, "conv_ref");
    r.dispositivoMittente = testoDi(o, "sender_device");
    r.idMessaggioCliente = testoDi(o, "client_msg_id");
    r.creataIl = testoDi(o, "creata_il");
    const auto epoca = o.find("epoca");
    r.epoca = epoca != o.end() && epoca->is_number() ? qint64(epoca->get<double>()) : 0;
    if (epoca != o.end() && epoca->is_number_integer())
        r.epoca = epoca->get<qint64>();
    r.aperta = true;
    const auto contenuto = o.find("contenuto");
    r.contenuto = contenuto != o.end() && contenuto->is_object() ? *contenuto : nlohmann::ordered_json::object();
    return r;
}

} // namespace

QString giunturaDurevole(const RigaBustaAperta& riga)
{
    const QString cmid = riga.idMessaggioCliente.trimmed();
    return cmid.isEmpty() ? QStringLiteral("env=") + riga.idBusta : QStringLiteral("cmid=") + cmid;
}

RigheBusteNelDeposito::RigheBusteNelDeposito(DepositoLocale& deposito)
    : m_deposito(deposito)
{
}

QCoro::Task<QString> RigheBusteNelDeposito::convOpaca(const QString& studioId, const QString& convRef)
{
    QString id = co_await m_deposito.idOpaco(QStringLiteral("busta_conv|") + studioId + QLatin1Char('|') +
                                             convRef.trimmed());
    co_return id;
}

QCoro::Task<> RigheBusteNelDeposito::deposita(QList<RigaBustaAperta> righe, QString studioId)
{
    QList<RigaBustaAperta> tenute;
    for (const RigaBustaAperta& r : righe) {
        if (r.aperta && !r.idBusta.isEmpty() && !r.convRef.trimmed().isEmpty())
            tenute.append(r);
    }
    if (tenute.isEmpty())
        co_return;
    m_deposito.motore();
    const QString studio = co_await m_deposito.studioOpaco(studioId);
    const qint64 ora = QDateTime::currentMSecsSinceEpoch();
    QList<IstruzioneSql> istruzioni;
    QStringList conversazioni;
    for (const RigaBustaAperta& r : tenute) {
        const QString id = co_await m_deposito.idOpaco(QStringLiteral("busta|") + studioId + QLatin1Char('|') +
                                                       r.convRef + QLatin1Char('|') + giunturaDurevole(r));
        const QString conv = co_await convOpaca(studioId, r.convRef);
        const QByteArray busta =
            co_await sigillaJson(m_deposito.chiaviCaricate(), tipoBusta::bustaAperta, contenutoDi(r), id);
        istruzioni.append({QStringLiteral("INSERT OR REPLACE INTO buste_righe (riga, studio, conv, seq, busta, "
                                          "aggiornata_ms) VALUES (?, ?, ?, ?, ?, ?)"),
                           {id, studio, conv, r.seq, busta, ora}});
        if (!conversazioni.contains(conv))
            conversazioni.append(conv);
    }
    for (const QString& conv : conversazioni) {
        istruzioni.append({QStringLiteral("DELETE FROM buste_righe WHERE studio = ? AND conv = ? AND riga NOT IN "
                                          "(SELECT riga FROM buste_righe WHERE studio = ? AND conv = ? "
                                          "ORDER BY seq DESC LIMIT ?)"),
                           {studio, conv, studio, conv, qint64(kRigheBustePerConversazione)}});
    }
    // One transaction: a crash leaves either all of the batch or none of it.
    co_await m_deposito.motore().eseguiInsieme(std::move(istruzioni));
}

QCoro::Task<QList<RigaBustaAperta>> RigheBusteNelDeposito::idrata(QString studioId)
{
    m_deposito.motore();
    const QString studio = co_await m_deposito.studioOpaco(studioId);
    const QList<RigaSql> righe = co_await m_deposito.motore().interroga(
        QStringLiteral("SELECT riga, busta FROM buste_righe WHERE studio = ?"), argomentiSql(studio));
    QList<RigaBustaAperta> risultato;
    for (const RigaSql& r : righe) {
        const ValoreDeposito& busta = r.at(QStringLiteral("busta"));
        const ValoreDeposito& id = r.at(QStringLiteral("riga"));
        if (!std::holds_alternative<QByteArray>(busta) || !std::holds_alternative<QString>(id))
            continue;
        try {
            const nlohmann::ordered_json o = co_await apriJson(std::get<QByteArray>(busta), m_deposito.chiaviCaricate(),
                                                               tipoBusta::bustaAperta, std::get<QString>(id));
            if (auto riga = daChiaro(o))
                risultato.append(*riga);
        } catch (const DepositoChiuso&) {
            // A damaged or foreign row is skipped; the others still load.
        }
    }
    co_return risultato;
}

QCoro::Task<QSet<QString>> RigheBusteNelDeposito::dimenticaConversazione(QString studioId, QString convRef)
{
    m_deposito.motore();
    const QString studio = co_await m_deposito.studioOpaco(studioId);
    const QString conv = co_await convOpaca(studioId, convRef);
    const QList<RigaSql> righe = co_await m_deposito.motore().interroga(
        QStringLiteral("SELECT riga, busta FROM buste_righe WHERE studio = ? AND conv = ?"), argomentiSql(studio, conv));
    QSet<QString> media;
    for (const RigaSql& r : righe) {
        const ValoreDeposito& busta = r.at(QStringLiteral("busta"));
        const ValoreDeposito& id = r.at(QStringLiteral("riga"));
        if (!std::holds_alternative<QByteArray>(busta) || !std::holds_alternative<QString>(id))
            continue;
        try {
            const nlohmann::ordered_json o = co_await apriJson(std::get<QByteArray>(busta), m_deposito.chiaviCaricate(),
                                                               tipoBusta::bustaAperta, std::get<QString>(id));
            const auto riga = daChiaro(o);
            if (!riga || !riga->aperta)
                continue;
            const auto m = riga->contenuto.find("media");
            if (m == riga->contenuto.end() || !m->is_object())
                continue;
            const auto ref = m->find("blob_ref");
            if (ref != m->end() && ref->is_string() && !ref->get<std::string>().empty())
                media.insert(QString::fromStdString(ref->get<std::string>()));
        } catch (const DepositoChiuso&) {
        }
    }
    co_await m_deposito.motore().esegui(QStringLiteral("DELETE FROM buste_righe WHERE studio = ? AND conv = ?"),
                                        argomentiSql(studio, conv));
    co_return media;
}

QCoro::Task<> RigheBusteNelDeposito::svuotaTutto()
{
    co_await m_deposito.motore().esegui(QStringLiteral("DELETE FROM buste_righe"), argomentiSql());
}

QCoro::Task<> dimenticaBusteDelDeposito(DepositoLocale* deposito)
{
    if (!deposito)
        co_return;
    try {
        RigheBusteNelDeposito righe(*deposito);
        co_await righe.svuotaTutto();
    } catch (...) {
        // Sign-out goes on whatever happens here.
    }
}

} // namespace vl
