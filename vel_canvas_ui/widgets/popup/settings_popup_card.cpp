#include "vel_canvas_ui/widgets/popup/settings_popup_card.h"

#include "vel_canvas_ui/widgets/popup/carta_popup.h"

namespace velui {

namespace {

CartaPopup* cartaImpostazioni(const QString& title, const QString& icon, std::function<void()> onClose,
                              QWidget* body)
{
    CartaPopupDati dati;
    dati.child = body;
    dati.title = title;
    dati.icon = icon;
    dati.onClose = std::move(onClose);
    dati.fill = true;
    return new CartaPopup(std::move(dati));
}

} // namespace

SettingsPopupCard::SettingsPopupCard(const QString& title, const QString& icon, std::function<void()> onClose,
                                     QWidget* body, QWidget* parent)
    : ZonaCoperta(nullptr, parent)
    , m_card(cartaImpostazioni(title, icon, std::move(onClose), body))
{
    setObjectName(QStringLiteral("settings_popup_card"));
    setChild(m_card);
}

} // namespace velui

#include "moc_settings_popup_card.cpp"
