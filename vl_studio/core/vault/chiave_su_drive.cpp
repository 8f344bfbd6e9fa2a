#include "vl_studio/core/vault/chiave_su_drive.h"

namespace vl {

namespace {

const QString kConfine = QStringLiteral("vlskey-confine-7f3a");

// The id of the newest file `nome` in the folder, or nothing.
QCoro::Task<std::optional<QString>> idFile(std::shared_ptr<PortaDriveRest> porta, QString cartellaId, QString nome)
{
    const GettoneDrive gettone = co_await porta->gettone();
    const std::shared_ptr<const ReteDriveHttp> rete = porta->rete();
    const QUrl url = rete->indirizzo(
        QStringLiteral("/drive/v3/files"),
        {{QStringLiteral("q"), QStringLiteral("'") + perQueryDrive(cartellaId) + QStringLiteral("' in parents and name='") +
                                   perQueryDrive(nome) + QStringLiteral("' and trashed=false")},
         {QStringLiteral("fields"), QStringLiteral("files(id)")},
         {QStringLiteral("orderBy"), QStringLiteral("modifiedTime desc")},
         {QStringLiteral("pageSize"), QStringLiteral("5")}});
    const IntestazioniDrive intestazioni = PortaDriveRest::intestazioni(gettone);
    const QByteArray get("GET");
    std::optional<QByteArray> senzaCorpo;
    const RispostaDrive risposta = co_await rete->invia(intestazioni, get, url, std::move(senzaCorpo));
    if (!risposta.riuscita()) {
        throw BackupTargetException(statoDaRisposta(risposta),
                                    QStringLiteral("il file ") + nome + QStringLiteral(" non si può cercare"));
    }
    const nlohmann::ordered_json file = risposta.json().value("files", nlohmann::ordered_json());
    if (!file.is_array() || file.empty() || !file.front().is_object())
        co_return std::nullopt;
    const auto id = file.front().find("id");
    if (id == file.front().end() || !id->is_string())
        co_return std::nullopt;
    co_return QString::fromStdString(id->get<std::string>());
}

QByteArray corpoMultiparte(const QString& nome, const QString& cartellaId, const QByteArray& byte)
{
    const nlohmann::ordered_json metadati{{"name", nome.toStdString()}, {"parents", {cartellaId.toStdString()}}};
    const QByteArray confine = kConfine.toLatin1();
    QByteArray corpo;
    corpo += "--" + confine + "\r\n";
    corpo += "Content-Type: application/json; charset=UTF-8\r\n\r\n";
    corpo += QByteArray::fromStdString(metadati.dump()) + "\r\n";
    corpo += "--" + confine + "\r\n";
    corpo += "Content-Type: application/octet-stream\r\n\r\n";
    corpo += byte + "\r\n";
    corpo += "--" + confine + "--";
    return corpo;
}

} // namespace

ChiaveSuDrive::ChiaveSuDrive(std::shared_ptr<PortaDriveRest> porta)
    : m_porta(std::move(porta))
{
}

QCoro::Task<> ChiaveSuDrive::scriviFile(QString nome, QByteArray byte)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    const QString cartellaId = co_await porta->cartella();
    const std::optional<QString> esistente = co_await idFile(porta, cartellaId, nome);
    const GettoneDrive gettone = co_await porta->gettone();
    const std::shared_ptr<const ReteDriveHttp> rete = porta->rete();
    IntestazioniDrive intestazioni = PortaDriveRest::intestazioni(gettone);
    QByteArray metodo;
    QUrl url;
    std::optional<QByteArray> corpo;
    if (!esistente) {
        metodo = "POST";
        url = rete->indirizzo(QStringLiteral("/upload/drive/v3/files"),
                              {{QStringLiteral("uploadType"), QStringLiteral("multipart")},
                               {QStringLiteral("fields"), QStringLiteral("id")}});
        intestazioni.insert(QStringLiteral("Content-Type"), QStringLiteral("multipart/related; boundary=") + kConfine);
        corpo = corpoMultiparte(nome, cartellaId, byte);
    } else {
        metodo = "PATCH";
        url = rete->indirizzo(QStringLiteral("/upload/drive/v3/files/") + segmentoDrive(*esistente),
                              {{QStringLiteral("uploadType"), QStringLiteral("media")}});
        intestazioni.insert(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
        corpo = byte;
    }
    const RispostaDrive risposta = co_await rete->invia(intestazioni, metodo, url, std::move(corpo));
    if (!risposta.riuscita()) {
        throw BackupTargetException(statoDaRisposta(risposta),
                                    QStringLiteral("il file ") + nome + QStringLiteral(" non si può scrivere"));
    }
}

QCoro::Task<LetturaFileCloud> ChiaveSuDrive::leggiFile(QString nome)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    try {
        const QString cartellaId = co_await porta->cartella();
        const std::optional<QString> esistente = co_await idFile(porta, cartellaId, nome);
        if (!esistente)
            co_return LetturaFileCloud::senzaFile();
        const GettoneDrive gettone = co_await porta->gettone();
        const std::shared_ptr<const ReteDriveHttp> rete = porta->rete();
        const QUrl url = rete->indirizzo(QStringLiteral("/drive/v3/files/") + segmentoDrive(*esistente),
                                         {{QStringLiteral("alt"), QStringLiteral("media")}});
        const IntestazioniDrive intestazioni = PortaDriveRest::intestazioni(gettone);
        const QByteArray get("GET");
        std::optional<QByteArray> senzaCorpo;
        const RispostaDrive risposta = co_await rete->invia(intestazioni, get, url, std::move(senzaCorpo));
        if (!risposta.riuscita())
            co_return LetturaFileCloud::illeggibile();
        LetturaFileCloud letta;
        letta.leggibile = true;
        letta.byte = risposta.corpo;
        co_return letta;
    } catch (...) {
        co_return LetturaFileCloud::illeggibile();
    }
}

QCoro::Task<> ChiaveSuDrive::cancellaFile(QString nome)
{
    std::shared_ptr<PortaDriveRest> porta = m_porta;
    const QString cartellaId = co_await porta->cartella();
    const std::optional<QString> esistente = co_await idFile(porta, cartellaId, nome);
    if (!esistente)
        co_return;
    const GettoneDrive gettone = co_await porta->gettone();
    const std::shared_ptr<const ReteDriveHttp> rete = porta->rete();
    const QUrl url = rete->indirizzo(QStringLiteral("/drive/v3/files/") + segmentoDrive(*esistente));
    const IntestazioniDrive intestazioni = PortaDriveRest::intestazioni(gettone);
    const QByteArray del("DELETE");
    std::optional<QByteArray> senzaCorpo;
    const RispostaDrive risposta = co_await rete->invia(intestazioni, del, url, std::move(senzaCorpo));
    if (!risposta.riuscita()) {
        throw BackupTargetException(statoDaRisposta(risposta),
                                    QStringLiteral("il file ") + nome + QStringLiteral(" non si può togliere"));
    }
}

} // namespace vl
