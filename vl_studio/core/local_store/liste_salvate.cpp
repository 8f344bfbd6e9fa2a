#include "vl_studio/core/local_store/liste_salvate.h"

#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_locale.h"

#include <QDateTime>
#include <QDebug>

namespace vl {

ListeSalvate::ListeSalvate(DepositoLocale& deposito, OrologioMs ora)
    : m_deposito(deposito)
    , m_ora(ora ? std::move(ora) : OrologioMs([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

QCoro::Task<QString> ListeSalvate::riga(const QString& spettatore, const QString& nomeLista, const QString& studioId)
{
    QString id = co_await m_deposito.idOpaco(QStringLiteral("lista|") + studioId + QLatin1Char('|') + spettatore +
                                             QLatin1Char('|') + nomeLista);
    co_return id;
}

QCoro::Task<> ListeSalvate::salva(QString spettatore, QString nomeLista, nlohmann::ordered_json lista,
                                  QString studioId)
{
    m_deposito.motore();
    const QString id = co_await riga(spettatore, nomeLista, studioId);
    nlohmann::ordered_json contenuto = nlohmann::ordered_json::object();
    contenuto["righe"] = std::move(lista);
    const QByteArray busta =
        co_await sigillaJson(m_deposito.chiaviCaricate(), tipoBusta::lista, std::move(contenuto), id);
    const QString studio = co_await m_deposito.studioOpaco(studioId);
    co_await m_deposito.motore().esegui(
        QStringLiteral("INSERT OR REPLACE INTO liste_salvate (riga, studio, busta, aggiornata_ms) VALUES (?, ?, ?, ?)"),
        argomentiSql(id, studio, busta, m_ora()));
}

QCoro::Task<std::optional<nlohmann::ordered_json>> ListeSalvate::leggi(QString spettatore, QString nomeLista,
                                                                       QString studioId)
{
    m_deposito.motore();
    const QString id = co_await riga(spettatore, nomeLista, studioId);
    const QList<RigaSql> righe = co_await m_deposito.motore().interroga(
        QStringLiteral("SELECT aggiornata_ms, busta FROM liste_salvate WHERE riga = ?"), argomentiSql(id));
    if (righe.isEmpty())
        co_return std::nullopt;
    const ValoreDeposito& quando = righe.first().at(QStringLiteral("aggiornata_ms"));
    const qint64 salvataMs = std::holds_alternative<qint64>(quando) ? std::get<qint64>(quando) : 0;
    if (m_ora() - salvataMs > kVitaListaSalvataMs)
        co_return std::nullopt;
    const ValoreDeposito& busta = righe.first().at(QStringLiteral("busta"));
    if (!std::holds_alternative<QByteArray>(busta))
        co_return std::nullopt;
    const nlohmann::ordered_json contenuto =
        co_await apriJson(std::get<QByteArray>(busta), m_deposito.chiaviCaricate(), tipoBusta::lista, id);
    const auto righeSalvate = contenuto.find("righe");
    if (righeSalvate == contenuto.end() || !righeSalvate->is_array())
        co_return std::nullopt;
    co_return std::optional<nlohmann::ordered_json>(*righeSalvate);
}

QCoro::Task<> ListeSalvate::svuotaTutto()
{
    co_await m_deposito.motore().esegui(QStringLiteral("DELETE FROM liste_salvate"), argomentiSql());
}

QCoro::Task<std::optional<nlohmann::ordered_json>> leggiListaSalvata(DepositoLocale& deposito, QString spettatore,
                                                                     QString nomeLista, QString studioId)
{
    ListeSalvate liste(deposito);
    std::optional<nlohmann::ordered_json> lista =
        co_await liste.leggi(std::move(spettatore), std::move(nomeLista), std::move(studioId));
    co_return lista;
}

QCoro::Task<> dimenticaListeSalvate(DepositoLocale* deposito)
{
    if (!deposito)
        co_return;
    try {
        ListeSalvate liste(*deposito);
        co_await liste.svuotaTutto();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[liste] uscita, liste non buttate: ") + QString::fromUtf8(error.what());
    }
}

} // namespace vl
