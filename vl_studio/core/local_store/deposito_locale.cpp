#include "vl_studio/core/local_store/deposito_locale.h"

#include "platform/crypto/hmac_sha256.h"
#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/media/io_media_file_system.h"

#include <QDateTime>
#include <QDebug>

namespace vl {

namespace {

const QString kNonAperto = QStringLiteral("il deposito non è aperto: chiamare apri() prima");

bool interoONullo(const ValoreDeposito& valore)
{
    return std::holds_alternative<qint64>(valore) || std::holds_alternative<std::monostate>(valore);
}

} // namespace

DepositoLocale::DepositoLocale(std::shared_ptr<IoMediaFileSystem> fileSystem, velplat::SecureStore& scrigno,
                               std::shared_ptr<AperturaDeposito> apertura, QList<MigrazioneDeposito> migrazioni)
    : m_fileSystem(std::move(fileSystem))
    , m_apertura(apertura ? std::move(apertura) : std::make_shared<AperturaSql>())
    , m_migrazioni(std::move(migrazioni))
    , m_portachiavi(ScrignoDiSistemaDeposito(scrigno))
{
}

DepositoLocale::~DepositoLocale() = default;

MotoreDeposito& DepositoLocale::motore() const
{
    if (!m_motore)
        throw DepositoChiuso(MotivoDepositoChiuso::archivioAssente, kNonAperto);
    return *m_motore;
}

const ChiaviDeposito& DepositoLocale::chiaviCaricate() const
{
    if (!m_chiavi)
        throw DepositoChiuso(MotivoDepositoChiuso::scrignoAssente, kNonAperto);
    return *m_chiavi;
}

QCoro::Task<QString> DepositoLocale::percorsoFile()
{
    if (!m_percorso) {
        const QString supporto = co_await m_fileSystem->supportDirectory();
        const QString cartella = IoMediaFileSystem::join(supporto, QStringLiteral("deposito"));
        co_await m_fileSystem->createDirectory(cartella);
        m_percorso = IoMediaFileSystem::join(cartella, QStringLiteral("schede.db"));
    }
    co_return QString(*m_percorso);
}

QCoro::Task<> DepositoLocale::apri()
{
    if (m_motore)
        co_return;
    ChiaviDeposito chiavi = co_await m_portachiavi.chiavi();
    const QString percorso = co_await percorsoFile();
    DepositoAperto aperto = co_await apriEMigra(*m_fileSystem, percorso, *m_apertura, m_migrazioni);
    m_chiavi = std::move(chiavi);
    m_motore = std::move(aperto.motore);
    m_esito = aperto.esito;
    co_await verificaSigillo();
}

QCoro::Task<> DepositoLocale::verificaSigillo()
{
    const QString mio = QString::fromLatin1(idChiaveDeposito(chiaviCaricate()).toHex());
    const QList<RigaSql> righe =
        co_await motore().interroga(QStringLiteral("SELECT chiave FROM sigillo WHERE id = ?"), argomentiSql(qint64(1)));
    if (!righe.isEmpty()) {
        const ValoreDeposito& valore = righe.first().at(QStringLiteral("chiave"));
        const QString scritto = std::holds_alternative<QString>(valore) ? std::get<QString>(valore)
                              : std::holds_alternative<qint64>(valore)  ? QString::number(std::get<qint64>(valore))
                                                                        : QString();
        if (scritto == mio)
            co_return;
        co_await chiudi();
        throw DepositoChiuso(MotivoDepositoChiuso::altraChiaveMadre,
                             QStringLiteral("il deposito è stato scritto con la chiave madre ") + scritto +
                                 QStringLiteral(", questo dispositivo ha la ") + mio +
                                 QStringLiteral(": i dati ci sono, la chiave no"));
    }
    co_await motore().esegui(QStringLiteral("INSERT INTO sigillo (id, chiave) VALUES (?, ?)"), argomentiSql(qint64(1), mio));
}

QCoro::Task<> DepositoLocale::chiudi()
{
    std::unique_ptr<MotoreDeposito> motore = std::move(m_motore);
    m_motore.reset();
    m_chiavi.reset();
    if (motore)
        co_await motore->chiudi();
}

QCoro::Task<QString> DepositoLocale::idOpaco(QString testo)
{
    co_return QString::fromLatin1(velplat::hmacSha256(chiaviCaricate().chiaveNomi.view(), testo.toUtf8()).toHex());
}

QCoro::Task<QString> DepositoLocale::studioOpaco(QString studioId)
{
    QString id = co_await idOpaco(QStringLiteral("studio|") + studioId);
    co_return id;
}

QCoro::Task<QString> DepositoLocale::rigaPer(QString studioId, QString clientRef)
{
    QString id = co_await idOpaco(QStringLiteral("scheda|") + studioId + QLatin1Char('|') + clientRef);
    co_return id;
}

QCoro::Task<std::optional<nlohmann::ordered_json>> DepositoLocale::leggi(QString clientRef, QString studioId)
{
    motore(); // fails first when there is no connection
    const QString riga = co_await rigaPer(studioId, clientRef);
    const QList<RigaSql> righe =
        co_await motore().interroga(QStringLiteral("SELECT busta FROM schede WHERE riga = ?"), argomentiSql(riga));
    if (righe.isEmpty())
        co_return std::nullopt;
    const ValoreDeposito& busta = righe.first().at(QStringLiteral("busta"));
    if (!std::holds_alternative<QByteArray>(busta))
        throw DepositoChiuso(MotivoDepositoChiuso::bustaRotta, QStringLiteral("la colonna busta non contiene byte"));
    nlohmann::ordered_json scheda = co_await apriJson(std::get<QByteArray>(busta), chiaviCaricate(), tipoBusta::scheda, riga);
    co_return std::optional<nlohmann::ordered_json>(std::move(scheda));
}

QCoro::Task<QList<RigaDeposito>> DepositoLocale::elenca(QString studioId)
{
    motore(); // fails first when there is no connection
    const QString studio = co_await studioOpaco(studioId);
    const QList<RigaSql> righe = co_await motore().interroga(
        QStringLiteral("SELECT riga, byte, aggiornata_ms, contratto FROM schede WHERE studio = ? "
                       "ORDER BY aggiornata_ms DESC"),
        argomentiSql(studio));
    QList<RigaDeposito> elenco;
    for (const RigaSql& r : righe) {
        for (const char* colonna : {"byte", "aggiornata_ms", "contratto"}) {
            if (!interoONullo(r.at(QString::fromLatin1(colonna))))
                throw DepositoChiuso(MotivoDepositoChiuso::bustaRotta,
                                     QStringLiteral("la colonna %1 non è un intero").arg(QLatin1String(colonna)));
        }
        const ValoreDeposito& id = r.at(QStringLiteral("riga"));
        elenco.append({std::holds_alternative<QString>(id) ? std::get<QString>(id) : QString()});
    }
    co_return elenco;
}

QCoro::Task<> DepositoLocale::scrivi(QString clientRef, QString studioId, nlohmann::ordered_json scheda)
{
    motore(); // fails first when there is no connection
    const QString riga = co_await rigaPer(studioId, clientRef);
    const QString studio = co_await studioOpaco(studioId);
    const QByteArray busta = co_await sigillaJson(chiaviCaricate(), tipoBusta::scheda, std::move(scheda), riga);
    co_await motore().esegui(QStringLiteral("INSERT OR REPLACE INTO schede (riga, studio, busta, byte, aggiornata_ms, "
                                     "contratto) VALUES (?, ?, ?, ?, ?, ?)"),
                      argomentiSql(riga, studio, busta, qint64(busta.size()), QDateTime::currentMSecsSinceEpoch(), qint64(1)));
}

QCoro::Task<> DepositoLocale::dimentica(QString clientRef, QString studioId)
{
    motore(); // fails first when there is no connection
    const QString riga = co_await rigaPer(studioId, clientRef);
    co_await motore().esegui(QStringLiteral("DELETE FROM schede WHERE riga = ?"), argomentiSql(riga));
}

QCoro::Task<bool> DepositoLocale::sospendi()
{
    if (!m_motore)
        co_return false;
    // The keys stay loaded in the key holder; the re-open reads them from there.
    co_await chiudi();
    co_return true;
}

QCoro::Task<> DepositoLocale::riprendi()
{
    try {
        co_await apri();
    } catch (const std::exception& error) {
        qWarning() << "[deposito] riapertura dopo il lavoro a file fermo fallita:" << error.what();
    }
}

} // namespace vl
