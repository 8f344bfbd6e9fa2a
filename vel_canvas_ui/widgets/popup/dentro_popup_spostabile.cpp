#include "vel_canvas_ui/widgets/popup/dentro_popup_spostabile.h"

#include <QVBoxLayout>

namespace velui {

DentroPopupSpostabile::DentroPopupSpostabile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dentro_popup_spostabile"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void DentroPopupSpostabile::setContent(QWidget* content)
{
    if (content)
        layout()->addWidget(content);
}

bool DentroPopupSpostabile::di(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const DentroPopupSpostabile*>(w))
            return true;
    }
    return false;
}

} // namespace velui

#include "moc_dentro_popup_spostabile.cpp"
