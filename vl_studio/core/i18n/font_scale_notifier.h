#pragma once
// The user's text size factor as application state (1.0 when nothing is stored), kept for the
// signed-in account. The theme applies it, clamped to its own range.

#include "platform/state/notifier.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

inline const QString kPrefFontScale = QStringLiteral("vel_font_scale");

class FontScaleNotifier : public velplat::Notifier<double> {
public:
    // Starts at 1.0, then, on a later loop turn, takes the stored factor (or 1.0).
    double build(velplat::Ref& ref) override;

    // Sets the state and stores the factor for the signed-in account.
    QCoro::Task<> setScale(double factor);

private:
    static QCoro::Task<> adottaScalaSalvata(FontScaleNotifier* self, std::weak_ptr<void> alive);

    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

inline const velplat::NotifierProvider<FontScaleNotifier> fontScaleProvider(QStringLiteral("font_scale"));

} // namespace vl
