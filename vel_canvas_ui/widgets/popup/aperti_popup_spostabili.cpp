#include "vel_canvas_ui/widgets/popup/aperti_popup_spostabili.h"

namespace velui {

ApertiPopupSpostabili* ApertiPopupSpostabili::instance()
{
    static auto* aperti = new ApertiPopupSpostabili;
    return aperti;
}

void ApertiPopupSpostabili::pubblica(QSet<QString> chiavi)
{
    m_valore = std::move(chiavi);
    Q_EMIT cambiato();
}

} // namespace velui

#include "moc_aperti_popup_spostabili.cpp"
