#pragma once
// Picking a picture from disk: the system's file chooser for pictures, and a picture brought
// down to a width for sending or storing (PNG when it has transparency, JPEG otherwise).

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace vl {

struct ImmagineAdattata {
    QByteArray bytes;
    QString mediaType; // "image/png" or "image/jpeg"
};

// The chosen file's path; empty when the user cancelled.
QCoro::Task<QString> scegliFileImmagine(QWidget* context);

// The picture of `bytes` at most `maxWidth` wide: kept as it is when it is a PNG or JPEG that
// fits, else scaled and written again. None when it is not a readable picture or its header
// claims more than 100 million pixels.
std::optional<ImmagineAdattata> adattaImmagine(const QByteArray& bytes, int maxWidth);

} // namespace vl
