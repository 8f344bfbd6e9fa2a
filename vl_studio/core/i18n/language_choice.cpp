#include "vl_studio/core/i18n/language_choice.h"

#include "platform/prefs/preferences.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QLocale>
#include <QRegularExpression>

namespace vl {

namespace {

std::function<QStringList()>& systemSource()
{
    static std::function<QStringList()> source;
    return source;
}

} // namespace

QCoro::Task<std::optional<QString>> leggiLinguaSalvata()
{
    const std::optional<QString> device = DevicePreferences::instance().getString(kPrefLinguaDispositivo);
    if (device && S::isSupported(*device))
        co_return device;
    const std::optional<QString> scoped = RareveDcopedPrefs::getString(kPrefLingua);
    if (scoped && S::isSupported(*scoped))
        co_return scoped;
    co_return std::nullopt;
}

QCoro::Task<> salvaLinguaScelta(QString code)
{
    DevicePreferences::instance().setString(kPrefLinguaDispositivo, code);
    RareveDcopedPrefs::setString(kPrefLingua, code);
    co_return;
}

QString linguaDallElencoDiSistema(const QStringList& locales)
{
    static const QRegularExpression separators(QStringLiteral("[_-]"));
    for (const QString& locale : locales) {
        const QString language = locale.trimmed().toLower().split(separators).constFirst();
        if (S::isSupported(language))
            return language;
    }
    return QStringLiteral("en");
}

QStringList lingueDiSistema()
{
    if (systemSource())
        return systemSource()();
    return QLocale::system().uiLanguages();
}

void setFonteLingueDiSistema(std::function<QStringList()> source)
{
    systemSource() = std::move(source);
}

QCoro::Task<QString> linguaDiAvvio()
{
    const std::optional<QString> saved = co_await leggiLinguaSalvata();
    if (saved)
        co_return QString(*saved);
    co_return linguaDallElencoDiSistema(lingueDiSistema());
}

} // namespace vl
