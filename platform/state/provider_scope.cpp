#include "platform/state/provider_scope.h"

#include "platform/state/provider_container.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

namespace velplat {

namespace {

constexpr const char* kProperty = "velplat_provider_scope";

// Widgets that are windows of their own (pop-ups, tool windows) keep their parent widget as
// the logical parent, so the walk follows parentWidget() first, then QObject parents.
const QObject* parentOf(const QObject* object)
{
    if (object->isWidgetType())
        if (const QWidget* parent = static_cast<const QWidget*>(object)->parentWidget())
            return parent;
    return object->parent();
}

} // namespace

void setProviderScope(QObject* owner, ProviderContainer* container)
{
    if (!owner)
        return;
    owner->setProperty(kProperty, container ? QVariant::fromValue(static_cast<void*>(container)) : QVariant());
}

ProviderContainer* findProviderScope(const QObject* object)
{
    for (const QObject* at = object; at; at = parentOf(at)) {
        const QVariant value = at->property(kProperty);
        if (value.isValid())
            return static_cast<ProviderContainer*>(value.value<void*>());
    }
    return nullptr;
}

ProviderContainer& providerScopeOf(const QObject* object)
{
    ProviderContainer* container = findProviderScope(object);
    if (!container)
        qFatal("[state] %s is outside every provider scope",
               object ? qPrintable(object->objectName().isEmpty() ? QString::fromUtf8(object->metaObject()->className()) : object->objectName())
                      : "a null object");
    return *container;
}

} // namespace velplat
