#include "vl_studio/features/finance/widgets/invoices/invoice_logo_picker.h"

#include "platform/async/run_on_worker.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace vl::finance {

namespace {

// A logo is small; a larger file is refused before it is read.
constexpr qint64 kMaxLogoFile = 20 * 1024 * 1024;
constexpr int kQualita = 85;

std::optional<InvoiceLogoScelto> leggiFile(const QString& path, int maxWidth)
{
    QFile file(path);
    if (file.size() > kMaxLogoFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return adattaLogo(file.readAll(), maxWidth);
}

} // namespace

std::optional<InvoiceLogoScelto> adattaLogo(const QByteArray& bytes, int maxWidth)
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
        return InvoiceLogoScelto{bytes, formato == "png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg")};
    }
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    QByteArray scritto;
    QBuffer uscita(&scritto);
    uscita.open(QIODevice::WriteOnly);
    if (image.hasAlphaChannel()) {
        image.save(&uscita, "PNG");
        return InvoiceLogoScelto{scritto, QStringLiteral("image/png")};
    }
    image.save(&uscita, "JPEG", kQualita);
    return InvoiceLogoScelto{scritto, QStringLiteral("image/jpeg")};
}

QCoro::Task<std::optional<InvoiceLogoScelto>> pickInvoiceLogo(QWidget* context)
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
    const QString path = co_await std::move(scelto);
    if (path.isEmpty())
        co_return std::nullopt;
    try {
        const auto letto = co_await velplat::runOnWorker(&leggiFile, path, 600);
        co_return letto;
    } catch (...) {
        qWarning().noquote() << "[fatture] logo non letto";
        co_return std::nullopt;
    }
}

} // namespace vl::finance
