#include "vl_studio/shared/panels/vel_segui_altezza.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>

namespace vl {

namespace {

class SeguiAltezza : public QObject {
public:
    explicit SeguiAltezza(QScrollArea* area)
        : QObject(area)
        , m_area(area)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && m_area && watched == m_area->widget())
            m_area->updateGeometry();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QScrollArea> m_area;
};

} // namespace

void velSeguiAltezza(QScrollArea* area)
{
    if (!area || !area->widget())
        return;
    area->widget()->installEventFilter(new SeguiAltezza(area));
}

} // namespace vl
