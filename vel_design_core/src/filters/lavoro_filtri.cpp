#include "vel_design_core/src/filters/lavoro_filtri.h"

#include "vel_design_core/src/color/mappa_sfumatura.h"

#include "platform/async/run_on_worker.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace veldc::filtri {

namespace {

QByteArray filtraOra(const RichiestaFiltro& r)
{
    return rgbaInPng(applicaFiltro(r.rgba, r.w, r.h, r.scelta), r.w, r.h);
}

QByteArray mappaOra(const RichiestaMappa& r)
{
    if (r.w < 0 || r.h < 0 || qint64(r.rgba.size()) != qint64(r.w) * r.h * 4)
        throw FiltroError("raster bytes do not match the gradient map's size");
    try {
        return rgbaInPng(colore::coloriAlPostoDeiGrigi(r.rgba, r.colori), r.w, r.h);
    } catch (const std::invalid_argument& e) {
        throw FiltroError(e.what());
    }
}

} // namespace

QByteArray rgbaInPng(const QByteArray& rgba, int w, int h)
{
    if (w <= 0 || h <= 0 || qint64(rgba.size()) != qint64(w) * h * 4)
        throw FiltroError("raster bytes do not match " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    const QImage view(reinterpret_cast<const uchar*>(rgba.constData()), w, h, w * 4, QImage::Format_RGBA8888);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!view.save(&buffer, "PNG"))
        throw FiltroError("PNG encoding failed");
    return png;
}

QCoro::Task<QByteArray> filtraInPng(RichiestaFiltro richiesta)
{
    QByteArray png = co_await velplat::runOnWorker(&filtraOra, std::move(richiesta));
    co_return png;
}

QCoro::Task<QByteArray> mappaInPng(RichiestaMappa richiesta)
{
    QByteArray png = co_await velplat::runOnWorker(&mappaOra, std::move(richiesta));
    co_return png;
}

} // namespace veldc::filtri
