#include "vl_studio/shared/kit/vel_dispose_with_child.h"

#include <QVBoxLayout>

namespace vl {

VelDisposeWithChild::VelDisposeWithChild(std::vector<std::unique_ptr<QObject>> objects, QWidget* child,
                                         QWidget* parent)
    : QWidget(parent)
    , m_objects(std::move(objects))
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
}

VelDisposeWithChild::~VelDisposeWithChild()
{
    // In list order (a vector would destroy its elements in no promised order).
    for (std::unique_ptr<QObject>& object : m_objects)
        object.reset();
}

} // namespace vl

#include "moc_vel_dispose_with_child.cpp"
