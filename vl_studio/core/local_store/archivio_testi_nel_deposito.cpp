#include "vl_studio/core/local_store/archivio_testi_nel_deposito.h"

#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_locale.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace vl {

namespace {

constexpr int kRighePerInserimento = 100;
constexpr int kIdPerTocco = 500;

struct Archiviata {
    QByteArray busta;
    QString impronta;
};

bool testoPieno(const nlohmann::ordered_json& valore)
{
    return valore.is_string() && !valore.get<std::string>().empty();
}

} // namespace

nlohmann::ordered_json testiDellaRiga(const nlohmann::ordered_json& messaggio)
{
    nlohmann::ordered_json testi = nlohmann::ordered_json::object();
    if (!messaggio.is_object())
        return testi;
    for (const char* chiave : {"content", "admin_content"}) {
        const auto it = messaggio.find(chiave);
        if (it != messaggio.end() && testoPieno(*it))
            testi[chiave] = *it;
    }
    return testi;
}

ArchivioTestiNelDeposito::ArchivioTestiNelDeposito(DepositoLocale& deposito, OrologioMs ora)
    : m_deposito(deposito)
    , m_ora(ora ? std::move(ora) : OrologioMs([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

QCoro::Task<EsitoTestiArchivio> ArchivioTestiNelDeposito::unisci(nlohmann::ordered_json& messaggi, QString studioId,
                                                                 QString tabella)
{
    m_deposito.motore();
    const QString studio = co_await m_deposito.studioOpaco(studioId);
    const qint64 adesso = m_ora();
    m_giro = adesso > m_giro ? adesso : m_giro + 1;
    const qint64 giro = m_giro;

    const QList<RigaSql> righe = co_await m_deposito.motore().interroga(
        QStringLiteral("SELECT riga, impronta, busta FROM testi_archivio WHERE studio = ? AND tabella = ?"),
        argomentiSql(studio, tabella));
    QHash<QString, Archiviata> archivio;
    for (const RigaSql& r : righe) {
        const ValoreDeposito& busta = r.at(QStringLiteral("busta"));
        const ValoreDeposito& id = r.at(QStringLiteral("riga"));
        const ValoreDeposito& impronta = r.at(QStringLiteral("impronta"));
        if (!std::holds_alternative<QByteArray>(busta) || !std::holds_alternative<QString>(id))
            continue;
        archivio.insert(std::get<QString>(id),
                        {std::get<QByteArray>(busta),
                         std::holds_alternative<QString>(impronta) ? std::get<QString>(impronta) : QString()});
    }

    EsitoTestiArchivio esito;
    QList<QList<ValoreDeposito>> daScrivere;
    QStringList daToccare;
    if (messaggi.is_array()) {
        for (nlohmann::ordered_json& messaggio : messaggi) {
            if (!messaggio.is_object())
                continue;
            const auto idMessaggio = messaggio.find("id");
            if (idMessaggio == messaggio.end() || !testoPieno(*idMessaggio))
                continue;
            const QString id = co_await m_deposito.idOpaco(QStringLiteral("testo|") + studioId + QLatin1Char('|') +
                                                           tabella + QLatin1Char('|') +
                                                           QString::fromStdString(idMessaggio->get<std::string>()));
            const nlohmann::ordered_json testi = testiDellaRiga(messaggio);
            const auto trovata = archivio.constFind(id);
            if (!testi.empty()) {
                const QString impronta =
                    co_await m_deposito.idOpaco(QStringLiteral("testo_impronta|") + QString::fromStdString(testi.dump()));
                if (trovata == archivio.constEnd() || trovata->impronta != impronta) {
                    const QByteArray busta =
                        co_await sigillaJson(m_deposito.chiaviCaricate(), tipoBusta::testoArchivio, testi, id);
                    daScrivere.append({id, studio, tabella, impronta, busta, giro});
                } else {
                    daToccare.append(id);
                }
            } else if (trovata != archivio.constEnd()) {
                const nlohmann::ordered_json archiviati =
                    co_await apriJson(trovata->busta, m_deposito.chiaviCaricate(), tipoBusta::testoArchivio, id);
                bool riempita = false;
                for (const char* chiave : {"content", "admin_content"}) {
                    const auto it = archiviati.find(chiave);
                    if (it != archiviati.end() && testoPieno(*it)) {
                        messaggio[chiave] = *it;
                        riempita = true;
                    }
                }
                if (riempita)
                    ++esito.riempite;
                daToccare.append(id);
            }
        }
    }

    for (qsizetype inizio = 0; inizio < daScrivere.size(); inizio += kRighePerInserimento) {
        const qsizetype fine = std::min<qsizetype>(inizio + kRighePerInserimento, daScrivere.size());
        QStringList segnaposti;
        QList<ValoreDeposito> argomenti;
        for (qsizetype i = inizio; i < fine; ++i) {
            segnaposti.append(QStringLiteral("(?, ?, ?, ?, ?, ?)"));
            argomenti.append(daScrivere.at(i));
        }
        co_await m_deposito.motore().esegui(
            QStringLiteral("INSERT INTO testi_archivio (riga, studio, tabella, impronta, busta, giro) VALUES ") +
                segnaposti.join(QStringLiteral(", ")) +
                QStringLiteral(" ON CONFLICT(riga) DO UPDATE SET impronta = excluded.impronta, busta = "
                               "excluded.busta, giro = excluded.giro"),
            argomenti);
    }
    for (qsizetype inizio = 0; inizio < daToccare.size(); inizio += kIdPerTocco) {
        const qsizetype fine = std::min<qsizetype>(inizio + kIdPerTocco, daToccare.size());
        QStringList segnaposti;
        QList<ValoreDeposito> argomenti{giro};
        for (qsizetype i = inizio; i < fine; ++i) {
            segnaposti.append(QStringLiteral("?"));
            argomenti.append(daToccare.at(i));
        }
        co_await m_deposito.motore().esegui(QStringLiteral("UPDATE testi_archivio SET giro = ? WHERE riga IN (") +
                                                segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                            argomenti);
    }
    co_await m_deposito.motore().esegui(
        QStringLiteral("DELETE FROM testi_archivio WHERE studio = ? AND tabella = ? AND giro < ?"),
        argomentiSql(studio, tabella, giro));
    co_return esito;
}

} // namespace vl
