#include "vl_studio/features/finance/widgets/invoices/invoice_logo_picker.h"

#include "vl_studio/shared/dialogs/scelta_immagine.h"

#include "platform/async/run_on_worker.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>


namespace vl::finance {

namespace {

// A logo is small; a larger file is refused before it is read.
constexpr qint64 kMaxLogoFile = 20 * 1024 * 1024;

std::optional<InvoiceLogoScelto> leggiFile(const QString& path, int maxWidth)
{
    QFile file(path);
    if (file.size() > kMaxLogoFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return adattaImmagine(file.readAll(), maxWidth);
}

} // namespace

QCoro::Task<std::optional<InvoiceLogoScelto>> pickInvoiceLogo(QWidget* context)
{
    const QString path = co_await scegliFileImmagine(context);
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
