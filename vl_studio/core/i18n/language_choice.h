#pragma once
// The interface language the user chose, remembered on the device and for the signed-in
// account, and the rule that picks one from the system's preferred languages.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// Device-wide (not scoped) and account-scoped keys of the chosen language.
inline const QString kPrefLinguaDispositivo = QStringLiteral("vel_app_lang_dispositivo");
inline const QString kPrefLingua = QStringLiteral("vel_app_lang");

// The device-wide value when it is one of the six languages, else the account-scoped one when
// it is, else nothing.
QCoro::Task<std::optional<QString>> leggiLinguaSalvata();
// Writes `code` under both keys, device-wide first.
QCoro::Task<> salvaLinguaScelta(QString code);

// The first of `locales` (tags such as "it-IT", "en_US", in the system's order) whose language
// is one of the six; "en" when none is.
QString linguaDallElencoDiSistema(const QStringList& locales);

// The system's preferred languages: QLocale::system().uiLanguages() unless a test replaced the
// source. An empty function restores the system's.
QStringList lingueDiSistema();
void setFonteLingueDiSistema(std::function<QStringList()> source);

// The language the application starts in: the saved one, else the system's rule above.
QCoro::Task<QString> linguaDiAvvio();

} // namespace vl
