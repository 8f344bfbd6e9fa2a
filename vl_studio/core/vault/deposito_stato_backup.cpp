#include "vl_studio/core/vault/deposito_stato_backup.h"

#include <nlohmann/json.hpp>

namespace vl {

namespace {

void aggiungiUnaVolta(QStringList& insieme, const QString& codice)
{
    if (!insieme.contains(codice))
        insieme.append(codice);
}

} // namespace

DepositoStatoBackup::DepositoStatoBackup(velplat::SecureStore& store)
    : m_store(store)
{
}

QCoro::Task<std::optional<QString>> DepositoStatoBackup::codiceDiRecupero()
{
    std::optional<QString> codice = co_await m_store.read(QString::fromLatin1(kChiaveCodiceVault));
    if (codice && codice->isEmpty())
        codice.reset();
    co_return codice;
}

QCoro::Task<> DepositoStatoBackup::scriviCodiceDiRecupero(QString codice)
{
    const std::optional<QString> vecchio = co_await codiceDiRecupero();
    if (vecchio && *vecchio != codice) {
        const QStringList memorizzati = co_await codiciDiPrima();
        QStringList prima;
        for (const QString& codice : memorizzati)
            aggiungiUnaVolta(prima, codice);
        aggiungiUnaVolta(prima, *vecchio);
        prima.removeAll(codice);
        co_await scriviCodiciDiPrima(prima);
    }
    co_await m_store.write(QString::fromLatin1(kChiaveCodiceVault), codice);
}

QCoro::Task<QStringList> DepositoStatoBackup::codiciDiPrima()
{
    const std::optional<QString> testo = co_await m_store.read(QString::fromLatin1(kChiaveCodiciDiPrima));
    QStringList codici;
    if (!testo || testo->isEmpty())
        co_return codici;
    const nlohmann::json lista = nlohmann::json::parse(testo->toStdString(), nullptr, false);
    if (!lista.is_array())
        co_return codici;
    for (const nlohmann::json& elemento : lista) {
        // Each element as text: a number or other value is kept in its JSON spelling.
        codici.append(QString::fromStdString(elemento.is_string() ? elemento.get<std::string>() : elemento.dump()));
    }
    co_return codici;
}

QCoro::Task<> DepositoStatoBackup::aggiungiCodiciDiPrima(QStringList codici)
{
    const std::optional<QString> corrente = co_await codiceDiRecupero();
    const QStringList memorizzati = co_await codiciDiPrima();
    QStringList insieme;
    for (const QString& codice : memorizzati)
        aggiungiUnaVolta(insieme, codice);
    for (const QString& codice : std::as_const(codici)) {
        if (!codice.isEmpty() && codice != corrente.value_or(QString()))
            aggiungiUnaVolta(insieme, codice);
    }
    if (insieme.size() != memorizzati.size())
        co_await scriviCodiciDiPrima(insieme);
}

QCoro::Task<> DepositoStatoBackup::scriviCodiciDiPrima(QStringList codici)
{
    nlohmann::json lista = nlohmann::json::array();
    for (const QString& codice : std::as_const(codici))
        lista.push_back(codice.toStdString());
    co_await m_store.write(QString::fromLatin1(kChiaveCodiciDiPrima), QString::fromStdString(lista.dump()));
}

} // namespace vl
