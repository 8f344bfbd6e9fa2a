#pragma once
// An archive in memory and a back end that records calls and answers as told, for the
// quick-login service's tests. Failures are queued per operation.

#include "vel_impronta/sign_in/errore_impronta.h"
#include "vel_impronta/sign_in/porta_impronta.h"

#include "platform/crypto/ed25519_key_pair.h"

#include <QStringList>

#include <deque>
#include <exception>
#include <map>
#include <stdexcept>

namespace veltest {

class ArchivioDiProva final : public velimp::ArchivioChiaveImpronta {
public:
    std::optional<QString> testo;
    bool scritturaFallisce = false;
    int cancellazioni = 0;

    QCoro::Task<std::optional<QString>> leggi() override { co_return std::optional<QString>(testo); }
    QCoro::Task<> scrivi(QString nuovo) override
    {
        if (scritturaFallisce)
            throw std::runtime_error("archivio pieno");
        testo = nuovo;
        co_return;
    }
    QCoro::Task<> cancella() override
    {
        ++cancellazioni;
        testo.reset();
        co_return;
    }
};

class PortaDiProva final : public velimp::PortaImpronta {
public:
    QStringList chiamate;
    // Public keys received by registra, by the key id handed out.
    std::map<QString, QByteArray> pubbliche;
    std::map<QString, std::exception_ptr> fallimenti;
    QString ultimaSfida;
    QString ultimaFirma;
    int prossimo = 1;

    QCoro::Task<QString> registra(QString publicKey, QString token) override
    {
        chiamate << QStringLiteral("registra:") + token;
        fallisci(QStringLiteral("registra"));
        const QString id = QStringLiteral("k%1").arg(prossimo++);
        pubbliche[id] = QByteArray::fromBase64(publicKey.toLatin1());
        co_return id;
    }
    QCoro::Task<QString> sfida(QString keyId) override
    {
        chiamate << QStringLiteral("sfida:") + keyId;
        fallisci(QStringLiteral("sfida"));
        ultimaSfida = QStringLiteral("sfida-") + keyId;
        co_return QString(ultimaSfida);
    }
    QCoro::Task<nlohmann::ordered_json> entra(QString keyId, QString sfida, QString firma) override
    {
        chiamate << QStringLiteral("entra:") + keyId;
        fallisci(QStringLiteral("entra"));
        ultimaFirma = firma;
        co_return nlohmann::ordered_json{{"token", "tok-q"}, {"key_id", keyId.toStdString()}, {"sfida", sfida.toStdString()}};
    }
    QCoro::Task<> togli(QString keyId, QString token) override
    {
        chiamate << QStringLiteral("togli:") + keyId + QLatin1Char(':') + token;
        fallisci(QStringLiteral("togli"));
        co_return;
    }

    void rifiuta(const QString& operazione, const QString& codice)
    {
        fallimenti[operazione] = std::make_exception_ptr(velimp::ErroreImpronta(codice));
    }

private:
    void fallisci(const QString& operazione)
    {
        const auto it = fallimenti.find(operazione);
        if (it != fallimenti.end())
            std::rethrow_exception(it->second);
    }
};

} // namespace veltest
