#include "vl_studio/core/local_store/oblio_cliente.h"

#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"
#include "vl_studio/core/media/media_cache.h"

#include <QDebug>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace vl {

RegistroCancellati::RegistroCancellati(Leggi leggi, Scrivi scrivi)
    : m_leggi(std::move(leggi))
    , m_scrivi(std::move(scrivi))
{
}

QCoro::Task<QSet<QString>> RegistroCancellati::leggi()
{
    const std::optional<QString> testo = co_await m_leggi(kRegistroCancellati);
    QSet<QString> nomi;
    if (!testo || testo->isEmpty())
        co_return nomi;
    const nlohmann::json valore = nlohmann::json::parse(testo->toStdString(), nullptr, false);
    if (valore.is_discarded()) {
        qWarning() << "[backup] registro dei cancellati illeggibile: JSON non valido";
        co_return nomi;
    }
    if (!valore.is_array())
        co_return nomi;
    for (const auto& v : valore)
        nomi.insert(v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump()));
    co_return nomi;
}

QCoro::Task<> RegistroCancellati::aggiungi(QSet<QString> nomi)
{
    QSet<QString> pieni;
    for (const QString& nome : nomi) {
        if (!nome.isEmpty())
            pieni.insert(nome);
    }
    if (pieni.isEmpty())
        co_return;
    QSet<QString> tutti = co_await leggi();
    tutti.unite(pieni);
    QStringList ordinati(tutti.begin(), tutti.end());
    ordinati.sort();
    nlohmann::json elenco = nlohmann::json::array();
    for (const QString& nome : ordinati)
        elenco.push_back(nome.toStdString());
    co_await m_scrivi(kRegistroCancellati, QString::fromStdString(elenco.dump()));
}

QCoro::Task<EsitoOblioLocale> dimenticaClienteSulTelefono(MediaCache* cache, std::optional<QString> convRef,
                                                          DepositoLocale* deposito, std::optional<QString> clientRef,
                                                          QString studioId, RegistroCancellati& registro)
{
    QSet<QString> media;
    const QString conv = convRef.value_or(QString()).trimmed();
    if (deposito && !conv.isEmpty() && !studioId.isEmpty()) {
        try {
            RigheBusteNelDeposito righe(*deposito);
            media = co_await righe.dimenticaConversazione(studioId, conv);
        } catch (...) {
        }
    }
    for (const QString& blobRef : media) {
        if (!cache)
            break;
        try {
            const QStringList nomi = co_await cache->nomiDellaVoce(blobRef);
            co_await registro.aggiungi(QSet<QString>(nomi.begin(), nomi.end()));
            co_await cache->remove(blobRef);
        } catch (...) {
        }
    }
    const QString cliente = clientRef.value_or(QString()).trimmed();
    if (deposito && !cliente.isEmpty() && !studioId.isEmpty()) {
        try {
            co_await deposito->dimentica(cliente, studioId);
        } catch (...) {
        }
    }
    co_return EsitoOblioLocale{};
}

} // namespace vl
