#include "vl_studio/core/storage/memoria_agente_marketing.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDebug>

#include <exception>

namespace vl {

QString MemoriaAgenteMarketing::leggi()
{
    return RareveDcopedPrefs::getString(kChiave).value_or(QString());
}

void MemoriaAgenteMarketing::scrivi(const QString& testo)
{
    QString pulito = testo.trimmed();
    if (pulito.isEmpty()) {
        dimentica();
        return;
    }
    if (pulito.size() > kLunghezzaMassima) {
        // Never keep half of a character outside the basic plane.
        const bool spezzato = pulito.at(kLunghezzaMassima - 1).isHighSurrogate();
        pulito.truncate(spezzato ? kLunghezzaMassima - 1 : kLunghezzaMassima);
    }
    RareveDcopedPrefs::setString(kChiave, pulito);
}

void MemoriaAgenteMarketing::dimentica()
{
    DevicePreferences::instance().remove(RareveDcopedPrefs::scopedKey(kChiave));
}

std::optional<nlohmann::ordered_json> MemoriaAgenteMarketing::nelBackup()
{
    try {
        nlohmann::ordered_json mappa = nlohmann::ordered_json::object();
        mappa[kChiave.toStdString()] = leggi().toStdString();
        return mappa;
    } catch (...) {
        qWarning().noquote() << "[memoria agente] non entra nel backup: " + velplat::exceptionText(std::current_exception());
        return std::nullopt;
    }
}

void MemoriaAgenteMarketing::rimettiDalBackup(const nlohmann::ordered_json& backup)
{
    if (!backup.is_object())
        return;
    const auto it = backup.find(kChiave.toStdString());
    if (it == backup.end() || !it->is_string())
        return;
    const QString testo = QString::fromStdString(it->get<std::string>());
    if (testo.trimmed().isEmpty() || !leggi().isEmpty())
        return;
    scrivi(testo);
}

} // namespace vl
