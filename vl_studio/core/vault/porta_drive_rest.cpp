#include "vl_studio/core/vault/porta_drive_rest.h"

#include "vl_studio/core/vault/testo_json.h"
#include "vl_studio/core/vault/vlsbak_exception.h"

#include <algorithm>

namespace vl {

namespace {

const QString kApi = QStringLiteral("/drive/v3");
const QString kEstensione = QStringLiteral(".vlsbak");
const QString kTipoJson = QStringLiteral("application/json; charset=UTF-8");
// Header reads of one listing running at the same time.
constexpr int kLettureInsieme = 6;

std::optional<qint64> interoDi(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end())
        return std::nullopt;
    bool ok = false;
    const qint64 valore = testoDrive(*it).toLongLong(&ok);
    return ok ? std::optional<qint64>(valore) : std::nullopt;
}

std::optional<QString> testoIn(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QCoro::Task<QString> accessTokenDi(std::shared_ptr<ConioGettoneDrive> conio)
{
    const GettoneDrive gettone = co_await conio->conia();
    co_return gettone.accessToken;
}

QCoro::Task<std::optional<SnapshotRemoto>> descrittoreOppureNiente(QString nome, std::shared_ptr<VlsbakFonte> fonte)
{
    try {
        SnapshotRemoto made = co_await descrittoreDa(nome, fonte);
        co_return std::optional<SnapshotRemoto>(std::move(made));
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

FonteDriveRest::FonteDriveRest(std::shared_ptr<const ReteDriveHttp> rete, QUrl indirizzo, GettoneAccesso gettone,
                               qint64 lunghezza)
    : m_rete(std::move(rete))
    , m_indirizzo(std::move(indirizzo))
    , m_gettone(std::move(gettone))
    , m_lunghezza(lunghezza)
{
}

QCoro::Task<QByteArray> FonteDriveRest::leggi(qint64 inizio, qint64 fine)
{
    if (inizio < 0 || fine > m_lunghezza || fine < inizio)
        throw VlsbakException(QStringLiteral("TRONCATO"), QStringLiteral("intervallo fuori dal file"));
    if (inizio == fine)
        co_return QByteArray();
    std::shared_ptr<const ReteDriveHttp> rete = m_rete;
    const QUrl indirizzo = m_indirizzo;
    const QString token = co_await m_gettone();
    IntestazioniDrive intestazioni;
    intestazioni.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    const RispostaDrive risposta = co_await rete->scaricaIntervallo(indirizzo, intestazioni, inizio, fine);
    if (!risposta.riuscita())
        throw BackupTargetException(statoDaRisposta(risposta), QStringLiteral("Drive non ha dato l'intervallo"));
    if (risposta.corpo.size() != fine - inizio) {
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("TRONCATO")},
                                    QStringLiteral("Drive ha restituito meno byte di quelli chiesti"));
    }
    co_return risposta.corpo;
}

PortaDriveRest::PortaDriveRest(std::shared_ptr<ConioGettoneDrive> conio, std::shared_ptr<const ReteDriveHttp> rete,
                               AttesaDrive attesa)
    : m_conio(std::move(conio))
    , m_rete(std::move(rete))
    , m_attesa(attesa ? std::move(attesa) : attesaVera())
{
}

QCoro::Task<GettoneDrive> PortaDriveRest::gettone()
{
    GettoneDrive made = co_await m_conio->conia();
    co_return made;
}

IntestazioniDrive PortaDriveRest::intestazioni(const GettoneDrive& gettone)
{
    IntestazioniDrive made;
    made.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + gettone.accessToken);
    return made;
}

QCoro::Task<RispostaDrive> PortaDriveRest::chiedi(QByteArray metodo, QUrl url, nlohmann::ordered_json corpo)
{
    const GettoneDrive attuale = co_await gettone();
    IntestazioniDrive intestazioniRichiesta = intestazioni(attuale);
    std::optional<QByteArray> byte;
    if (!corpo.is_null()) {
        intestazioniRichiesta.insert(QStringLiteral("Content-Type"), kTipoJson);
        byte = QByteArray::fromStdString(corpo.dump());
    }
    RispostaDrive risposta = co_await m_rete->invia(intestazioniRichiesta, metodo, url, std::move(byte));
    if (risposta.status == 401)
        m_conio->dimentica();
    co_return risposta;
}

QCoro::Task<QString> PortaDriveRest::cartella()
{
    if (m_cartellaId)
        co_return QString(*m_cartellaId);
    const GettoneDrive attuale = co_await gettone();
    if (attuale.cartellaId) {
        m_cartellaId = attuale.cartellaId;
        co_return QString(*m_cartellaId);
    }
    const QString nome = attuale.cartellaNome.value_or(kCartellaDrivePredefinita);
    const QByteArray get("GET");
    const nlohmann::ordered_json senzaCorpo;
    const QUrl cerca = m_rete->indirizzo(
        kApi + QStringLiteral("/files"),
        {{QStringLiteral("q"), QStringLiteral("name='") + perQueryDrive(nome) + QStringLiteral("' and mimeType='") +
                                   kTipoCartellaDrive + QStringLiteral("' and trashed=false")},
         {QStringLiteral("fields"), QStringLiteral("files(id)")},
         {QStringLiteral("pageSize"), QStringLiteral("1")}});
    const RispostaDrive trovate = co_await chiedi(get, cerca, senzaCorpo);
    if (!trovate.riuscita())
        throw BackupTargetException(statoDaRisposta(trovate), QStringLiteral("la cartella non si può cercare"));
    const nlohmann::ordered_json file = trovate.json().value("files", nlohmann::ordered_json());
    if (file.is_array() && !file.empty() && file.front().is_object()) {
        if (const std::optional<QString> id = testoIn(file.front(), "id")) {
            m_cartellaId = id;
            co_return QString(*id);
        }
    }
    const QByteArray post("POST");
    const QUrl crea = m_rete->indirizzo(kApi + QStringLiteral("/files"), {{QStringLiteral("fields"), QStringLiteral("id")}});
    nlohmann::ordered_json corpo = nlohmann::ordered_json{
        {"name", nome.toStdString()}, {"mimeType", kTipoCartellaDrive.toStdString()}};
    const RispostaDrive creata = co_await chiedi(post, crea, std::move(corpo));
    const std::optional<QString> id = testoIn(creata.json(), "id");
    if (!creata.riuscita() || !id)
        throw BackupTargetException(statoDaRisposta(creata), QStringLiteral("la cartella non si può creare"));
    m_cartellaId = id;
    co_return QString(*id);
}

QCoro::Task<QList<FileDrive>> PortaDriveRest::fileDellaCartella()
{
    const QString cartellaId = co_await cartella();
    QList<FileDrive> elenco;
    QString pagina;
    const QByteArray get("GET");
    const nlohmann::ordered_json senzaCorpo;
    for (int giro = 0; giro < kPagineMassimeDrive; ++giro) {
        QueryDrive query{{QStringLiteral("q"), QStringLiteral("'") + perQueryDrive(cartellaId) +
                                                   QStringLiteral("' in parents and trashed=false")},
                         {QStringLiteral("fields"), QStringLiteral("nextPageToken,files(id,name,size)")},
                         {QStringLiteral("pageSize"), QStringLiteral("200")}};
        if (!pagina.isEmpty())
            query.append({QStringLiteral("pageToken"), pagina});
        const QUrl url = m_rete->indirizzo(kApi + QStringLiteral("/files"), query);
        const RispostaDrive risposta = co_await chiedi(get, url, senzaCorpo);
        if (!risposta.riuscita())
            throw BackupTargetException(statoDaRisposta(risposta), QStringLiteral("l'elenco non si può leggere"));
        const nlohmann::ordered_json corpo = risposta.json();
        const nlohmann::ordered_json file = corpo.value("files", nlohmann::ordered_json());
        if (file.is_array()) {
            for (const nlohmann::ordered_json& voce : file) {
                if (!voce.is_object())
                    continue;
                const std::optional<QString> id = testoIn(voce, "id");
                const std::optional<QString> nome = testoIn(voce, "name");
                if (!id || !nome || !nome->endsWith(kEstensione))
                    continue;
                const auto dimensione = voce.find("size");
                bool ok = false;
                const qint64 byte = dimensione == voce.end() ? 0 : testoDrive(*dimensione).toLongLong(&ok);
                elenco.append(FileDrive{ok ? byte : 0, *id, *nome});
            }
        }
        const std::optional<QString> prossima = testoIn(corpo, "nextPageToken");
        // A page token that does not move on would loop for ever.
        if (!prossima || prossima->isEmpty() || *prossima == pagina)
            break;
        pagina = *prossima;
    }
    co_return elenco;
}

QCoro::Task<BackupTargetStato> PortaDriveRest::disponibilita()
{
    try {
        co_await cartella();
    } catch (const BackupTargetException& e) {
        co_return e.stato();
    }
    co_return BackupTargetStato{BackupTargetMotivo::disponibile, std::nullopt};
}

QCoro::Task<QuotaBackup> PortaDriveRest::quota()
{
    const QList<FileDrive> file = co_await fileDellaCartella();
    QuotaBackup made;
    for (const FileDrive& voce : file)
        made.byteBackup += voce.byte;
    const QByteArray get("GET");
    const nlohmann::ordered_json senzaCorpo;
    const QUrl url = m_rete->indirizzo(kApi + QStringLiteral("/about"), {{QStringLiteral("fields"), QStringLiteral("storageQuota")}});
    const RispostaDrive risposta = co_await chiedi(get, url, senzaCorpo);
    if (!risposta.riuscita())
        co_return made;
    const nlohmann::ordered_json spazio = risposta.json().value("storageQuota", nlohmann::ordered_json());
    if (!spazio.is_object())
        co_return made;
    const std::optional<qint64> limite = interoDi(spazio, "limit");
    const std::optional<qint64> uso = interoDi(spazio, "usage");
    made.byteTotali = limite;
    if (limite && uso)
        made.byteLiberi = std::clamp<qint64>(*limite - *uso, 0, std::max<qint64>(*limite, 0));
    co_return made;
}

std::shared_ptr<VlsbakFonte> PortaDriveRest::fonte(const QString& id, qint64 byte) const
{
    const QUrl url = m_rete->indirizzo(kApi + QStringLiteral("/files/") + segmentoDrive(id),
                                       {{QStringLiteral("alt"), QStringLiteral("media")}});
    std::shared_ptr<ConioGettoneDrive> conio = m_conio;
    GettoneAccesso gettone = [conio]() { return accessTokenDi(conio); };
    return std::make_shared<FonteDriveRest>(m_rete, url, std::move(gettone), byte);
}

QCoro::Task<QList<SnapshotRemoto>> PortaDriveRest::elenca()
{
    const QList<FileDrive> file = co_await fileDellaCartella();
    QList<SnapshotRemoto> elenco;
    for (qsizetype inizio = 0; inizio < file.size(); inizio += kLettureInsieme) {
        // Tasks start at once, so the reads of one group run together.
        std::vector<QCoro::Task<std::optional<SnapshotRemoto>>> gruppo;
        const qsizetype fine = std::min<qsizetype>(inizio + kLettureInsieme, file.size());
        for (qsizetype i = inizio; i < fine; ++i)
            gruppo.push_back(descrittoreOppureNiente(file[i].nome, fonte(file[i].id, file[i].byte)));
        for (auto& lettura : gruppo) {
            std::optional<SnapshotRemoto> voce = co_await std::move(lettura);
            if (voce)
                elenco.append(*voce);
        }
    }
    ordinaPerSerie(elenco);
    co_return elenco;
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> PortaDriveRest::scarica(QString nome)
{
    const QList<FileDrive> file = co_await fileDellaCartella();
    for (const FileDrive& voce : file) {
        if (voce.nome == nome)
            co_return fonte(voce.id, voce.byte);
    }
    throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("ASSENTE")},
                                QStringLiteral("lo snapshot \"") + nome + QStringLiteral("\" non è nella cartella di Drive"));
}

QCoro::Task<> PortaDriveRest::cancellaId(QString id)
{
    const QByteArray del("DELETE");
    const nlohmann::ordered_json senzaCorpo;
    const QUrl url = m_rete->indirizzo(kApi + QStringLiteral("/files/") + segmentoDrive(id));
    const RispostaDrive risposta = co_await chiedi(del, url, senzaCorpo);
    if (!risposta.riuscita() && risposta.status != 404)
        throw BackupTargetException(statoDaRisposta(risposta), QStringLiteral("lo snapshot non si può cancellare"));
}

QCoro::Task<> PortaDriveRest::cancella(QString nome)
{
    const QList<FileDrive> file = co_await fileDellaCartella();
    for (const FileDrive& voce : file) {
        if (voce.nome == nome)
            co_await cancellaId(voce.id);
    }
}

QCoro::Task<SnapshotRemoto> PortaDriveRest::carica(qint64 lunghezza, QString nome, ApriSnapshot apri)
{
    const QString cartellaId = co_await cartella();
    const QList<FileDrive> file = co_await fileDellaCartella();
    // A failed upload then leaves no file of this name behind.
    for (const FileDrive& voce : file) {
        if (voce.nome == nome)
            co_await cancellaId(voce.id);
    }

    const GettoneDrive attuale = co_await gettone();
    IntestazioniDrive intestazioniSessione = intestazioni(attuale);
    intestazioniSessione.insert(QStringLiteral("Content-Type"), kTipoJson);
    intestazioniSessione.insert(QStringLiteral("X-Upload-Content-Type"), QStringLiteral("application/octet-stream"));
    intestazioniSessione.insert(QStringLiteral("X-Upload-Content-Length"), QString::number(lunghezza));
    const nlohmann::ordered_json metadati{{"name", nome.toStdString()}, {"parents", {cartellaId.toStdString()}}};
    std::optional<QByteArray> corpo = QByteArray::fromStdString(metadati.dump());
    const QUrl apriSessione = m_rete->indirizzo(
        QStringLiteral("/upload/drive/v3/files"),
        {{QStringLiteral("uploadType"), QStringLiteral("resumable")}, {QStringLiteral("fields"), QStringLiteral("id,size")}});
    const QByteArray post("POST");
    const RispostaDrive sessione = co_await m_rete->invia(intestazioniSessione, post, apriSessione, std::move(corpo));
    const QString indirizzo = sessione.intestazioni.value(QStringLiteral("location"));
    if (!sessione.riuscita() || indirizzo.isEmpty())
        throw BackupTargetException(statoDaRisposta(sessione), QStringLiteral("il caricamento non è partito"));

    const QUrl urlSessione(indirizzo);
    const RispostaDrive esito = co_await caricaAPezzi(lunghezza, m_rete, urlSessione, std::move(apri), m_attesa);
    if (!esito.riuscita())
        throw BackupTargetException(statoDaRisposta(esito), QStringLiteral("il caricamento non è finito"));
    const std::optional<QString> id = testoIn(esito.json(), "id");
    if (!id) {
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("RISPOSTA")},
                                    QStringLiteral("Drive non ha detto l'id del file caricato"));
    }
    m_cartellaId = cartellaId;
    std::shared_ptr<VlsbakFonte> caricato = fonte(*id, lunghezza);
    SnapshotRemoto made = co_await descrittoreDa(nome, caricato);
    co_return made;
}

BackupTargetDrive::BackupTargetDrive(std::shared_ptr<PortaDriveRest> porta)
    : m_porta(std::move(porta))
{
}

QCoro::Task<BackupTargetStato> BackupTargetDrive::disponibilita()
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    BackupTargetStato stato = co_await porta->disponibilita();
    co_return stato;
}

QCoro::Task<QuotaBackup> BackupTargetDrive::quota()
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    QuotaBackup made = co_await porta->quota();
    co_return made;
}

QCoro::Task<QList<SnapshotRemoto>> BackupTargetDrive::elenca()
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    QList<SnapshotRemoto> elenco = co_await porta->elenca();
    co_return elenco;
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> BackupTargetDrive::prendi(QString nome)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    std::shared_ptr<VlsbakFonte> fonte = co_await porta->scarica(nome);
    co_return fonte;
}

QCoro::Task<SnapshotRemoto> BackupTargetDrive::posa(qint64 lunghezza, QString etichetta, qint64 serie,
                                                    ApriSnapshot apri)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    const QString nome = nomeSnapshot(serie, etichetta);
    SnapshotRemoto made = co_await porta->carica(lunghezza, nome, std::move(apri));
    co_return made;
}

QCoro::Task<> BackupTargetDrive::cancella(QString nome)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    co_await porta->cancella(nome);
}

} // namespace vl
