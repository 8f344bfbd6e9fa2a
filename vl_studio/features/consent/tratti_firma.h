#pragma once
// The signature pad's strokes and the one way they are painted, on screen and in the exported
// signature value ("data:image/png;base64," and the Base64 text of one PNG).
//
//   const QString valore = vl::valoreFirma(tratti, QSizeF(587.6, 200)); // a 588 x 200 PNG

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <stdexcept>

class QPainter;

namespace vl::consent {

// Points in logical pixels from the drawing area's top-left corner, in drawing order; they may
// lie outside the area when a drag leaves it.
using TrattoFirma = QList<QPointF>;
using TrattiFirma = QList<TrattoFirma>;

// No PNG came out of the encoder.
class FirmaNonCodificata : public std::runtime_error {
public:
    FirmaNonCodificata();
};

// At least one stroke holds more than one point.
bool firmaDisegnata(const TrattiFirma& tratti);

// Every stroke of two or more points as one black path, 2.6 wide, round caps and joins,
// anti-aliased; shorter strokes are left out.
void disegnaTratti(QPainter& painter, const TrattiFirma& tratti);

// The strokes on opaque white, as large as `area` rounded to whole pixels.
QImage immagineFirma(const TrattiFirma& tratti, QSizeF area);

// immagineFirma as a PNG data address; FirmaNonCodificata when encoding gives nothing.
QString valoreFirma(const TrattiFirma& tratti, QSizeF area);

} // namespace vl::consent
