#pragma once
// Opens the movable pop-up of a key beside the control that asked for it, closing every other
// editor pop-up first; asking again for an open key returns its handle unchanged.
//
//   auto handle = velui::mostraPopupSpostabile(this, [](QWidget* parent) { return new Body(parent); },
//                                              QStringLiteral("livelli"), icon, title, 280,
//                                              {.ancora = button});

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velui {

class ManicoPopupSpostabile;

struct MostraPopupOpzioni {
    std::optional<int> altezzaMassima{};
    QPointer<QWidget> ancora{};
    // Called after the header's close button or Back/Escape closed the pop-up, never when it
    // is closed by code (chiudi, chiudiTutti, one pop-up at a time).
    std::function<void()> onChiudi{};
};

// `contenuto` builds the body; its argument is the parent it will live in (inside the pop-up).
std::shared_ptr<ManicoPopupSpostabile> mostraPopupSpostabile(QWidget* context,
                                                             const std::function<QWidget*(QWidget*)>& contenuto,
                                                             const QString& key, const QString& icon,
                                                             const QString& title, int width,
                                                             MostraPopupOpzioni opzioni = {});

} // namespace velui
