#include "vl_studio/features/legal/leggi_licenze.h"

#include <QHash>

#include <algorithm>

namespace vl::legal {

QCoro::Task<MappaLicenze> leggiLicenze(QCoro::AsyncGenerator<VoceLicenza> flusso)
{
    QStringList ordine;
    QHash<QString, QStringList> testi;
    auto inizio = flusso.begin();
    auto it = co_await inizio;
    const auto fine = flusso.end();
    while (it != fine) {
        const VoceLicenza& voce = *it;
        const QString testo = voce.paragrafi.join(QStringLiteral("\n\n"));
        for (const QString& pacchetto : voce.pacchetti) {
            auto trovato = testi.find(pacchetto);
            if (trovato == testi.end()) {
                ordine.append(pacchetto);
                trovato = testi.insert(pacchetto, {});
            }
            trovato->append(testo);
        }
        auto passo = ++it;
        co_await passo;
    }
    // Character codes of the lower-case names, as the panel lists them.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    MappaLicenze mappa;
    mappa.reserve(ordine.size());
    for (const QString& pacchetto : ordine)
        mappa.append({pacchetto, testi.value(pacchetto)});
    co_return MappaLicenze(mappa);
}

} // namespace vl::legal
