#pragma once
// The current interface language as application state: the root object watches it and
// redraws with the new locale; the texts follow once their load completes.

#include "platform/state/notifier.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

class LocaleNotifier : public velplat::Notifier<QString> {
public:
    // Starts at the current table's language, then, on a later loop turn, takes the saved
    // language (loading its texts when the table is of another language).
    QString build(velplat::Ref& ref) override;

    // Ignored unless `code` is one of the six. Sets the state at once, then loads the texts and
    // waits for them, then saves the choice.
    QCoro::Task<> setLocale(QString code);

private:
    static QCoro::Task<> adottaLinguaSalvata(LocaleNotifier* self, std::weak_ptr<void> alive);

    // A choice made before the saved language was read wins over it.
    bool m_sceltaFatta = false;
    // Expires with the notifier, so the deferred read never touches a dead one.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

inline const velplat::NotifierProvider<LocaleNotifier> localeProvider(QStringLiteral("locale"));

} // namespace vl
