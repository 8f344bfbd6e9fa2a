#pragma once
// The editor's settings card: a filled CartaPopup (title, icon, close action, body) inside a
// covered zone, so canvas gestures ignore presses on it.

#include "vel_canvas_ui/features/design/zone/zona_coperta.h"

#include <functional>

namespace velui {

class CartaPopup;

class SettingsPopupCard : public ZonaCoperta {
    Q_OBJECT
public:
    SettingsPopupCard(const QString& title, const QString& icon, std::function<void()> onClose, QWidget* body,
                      QWidget* parent = nullptr);

    CartaPopup* carta() const { return m_card; }

private:
    CartaPopup* m_card;
};

} // namespace velui
