#include "vel_kit/theme/vel_icon.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace vl {

namespace {

struct IconCache {
    QString folder;
    QHash<QString, QPixmap> pixmaps;
    QSet<QString> reported;
};

IconCache& cache()
{
    static IconCache instance;
    return instance;
}

} // namespace

const QStringList& VelIcone::all()
{
    static const QStringList names{
        dashboard, chat,     calendarMonth, eventAvailable, group,       brush,        hub,       bank,
        search, searchOff, send, image, keyboardVoice, stopCircle,
        campaign,  inventory, privacy,      handshake,      robot,       supportAgent, settings,  hourglass,
        apps,      chevronLeft, chevronRight, arrowBack,    language,    info,
        dashboardFilled, chatFilled, calendarMonthFilled, eventAvailableFilled, appsFilled,
        close,     warning,  checkCircle,   lightbulb,      edit,        chatBubble,   cloudOff,  lock,
        errorOutline, check, add, arrowForward, bugReport, helpOutline, moreHoriz, playCircle, refresh, shield,
        storefront, homeWork, store, arrowDropDown, checkCircleFilled, linkOff, visibility, visibilityOff,
        receipt,   call, callEnd, mic, micOff, volumeUp, volumeDown, callMissed, callMade, callReceived,
        person, swapHoriz,
        mood,      forum,
    };
    return names;
}

void setVelIconFolder(const QString& folder)
{
    cache().folder = folder;
    cache().pixmaps.clear();
    cache().reported.clear();
}

QString velIconFolder()
{
    if (!cache().folder.isEmpty())
        return cache().folder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/icons");
}

QPixmap velIcon(const QString& name, const QColor& colour, int size)
{
    if (size <= 0 || name.isEmpty())
        return {};
    const qreal ratio = qApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString key = name + QLatin1Char('|') + QString::number(colour.rgba(), 16) + QLatin1Char('|') +
                        QString::number(size) + QLatin1Char('|') + QString::number(ratio);
    IconCache& c = cache();
    if (const auto found = c.pixmaps.constFind(key); found != c.pixmaps.constEnd())
        return *found;

    // Only plain names: an icon name never walks out of the icon folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
        return {};
    QSvgRenderer renderer(velIconFolder() + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (!renderer.isValid()) {
        if (!c.reported.contains(name)) {
            c.reported.insert(name);
            qWarning().noquote() << "[icone] manca o illeggibile:" << name;
        }
        return {};
    }
    const int pixels = static_cast<int>(std::ceil(size * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // Drawn in black: keep the shape, take the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    c.pixmaps.insert(key, pixmap);
    return pixmap;
}

} // namespace vl
