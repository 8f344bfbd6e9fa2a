#include "vl_studio/features/consent/tratti_firma.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace vl::consent {

namespace {

constexpr double kSpessoreTrattoFirma = 2.6;

} // namespace

FirmaNonCodificata::FirmaNonCodificata()
    : std::runtime_error("png_encode_failed")
{
}

bool firmaDisegnata(const TrattiFirma& tratti)
{
    return std::any_of(tratti.begin(), tratti.end(), [](const TrattoFirma& tratto) { return tratto.size() > 1; });
}

void disegnaTratti(QPainter& painter, const TrattiFirma& tratti)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, kSpessoreTrattoFirma, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const TrattoFirma& tratto : tratti) {
        if (tratto.size() < 2)
            continue;
        QPainterPath path(tratto.first());
        for (qsizetype i = 1; i < tratto.size(); ++i)
            path.lineTo(tratto.at(i));
        painter.drawPath(path);
    }
    painter.restore();
}

QImage immagineFirma(const TrattiFirma& tratti, QSizeF area)
{
    const QSize size(std::max(1, qRound(area.width())), std::max(1, qRound(area.height())));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    disegnaTratti(painter, tratti);
    painter.end();
    return image;
}

QString valoreFirma(const TrattiFirma& tratti, QSizeF area)
{
    const QImage image = immagineFirma(tratti, area);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        throw FirmaNonCodificata();
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace vl::consent
