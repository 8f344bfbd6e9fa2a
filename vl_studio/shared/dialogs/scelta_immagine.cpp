#include "vl_studio/shared/dialogs/scelta_immagine.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace vl {

namespace {

constexpr int kQualita = 85;

} // namespace

QCoro::Task<QString> scegliFileImmagine(QWidget* context)
{
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    auto scelto = qCoro(dialog.data(), &QFileDialog::fileSelected);
    QObject::connect(dialog.data(), &QFileDialog::rejected, dialog.data(), [dialog] {
        // Ends the wait on fileSelected with nothing chosen.
        if (dialog)
            Q_EMIT dialog->fileSelected(QString());
    });
    dialog->open();
    co_return co_await std::move(scelto);
}

std::optional<ImmagineAdattata> adattaImmagine(const QByteArray& bytes, int maxWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray formato = reader.format().toLower();
    const QSize size = reader.size();
    // Bounded before decoding: a header claiming a huge picture is refused.
    if (!size.isValid() || qint64(size.width()) * size.height() > 100'000'000)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() <= maxWidth && (formato == "png" || formato == "jpeg" || formato == "jpg")) {
        return ImmagineAdattata{bytes, formato == "png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg")};
    }
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    QByteArray scritto;
    QBuffer uscita(&scritto);
    uscita.open(QIODevice::WriteOnly);
    if (image.hasAlphaChannel()) {
        image.save(&uscita, "PNG");
        return ImmagineAdattata{scritto, QStringLiteral("image/png")};
    }
    image.save(&uscita, "JPEG", kQualita);
    return ImmagineAdattata{scritto, QStringLiteral("image/jpeg")};
}

} // namespace vl
