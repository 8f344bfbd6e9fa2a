#include "platform/ui/ritorno_in_primo_piano.h"

#include <QGuiApplication>

#include <memory>
#include <utility>

namespace velplat {

void onReturnToForeground(QObject* owner, std::function<void()> fn)
{
    auto beenActive = std::make_shared<bool>(QGuiApplication::applicationState() == Qt::ApplicationActive);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, owner,
                     [beenActive, fn = std::move(fn)](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             return;
                         if (std::exchange(*beenActive, true))
                             fn();
                     });
}

} // namespace velplat
