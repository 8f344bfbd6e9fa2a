#include "vel_design_core/src/canvas/distorsione_selezione.h"

#include "vel_design_core/src/text_element_layout.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

template <typename Ptr>
bool holds(const std::vector<Ptr>& set, const Ptr& item)
{
    return std::find(set.begin(), set.end(), item) != set.end();
}

// The text's box without its outline, grown by the outline's width when it has one.
QRectF textBox(const TextElement& text, const QSizeF& sheetSize)
{
    QRectF box = TextElementLayout::scatolaSenzaContorno(text, sheetSize);
    if (text.outlineWidth > 0)
        box.adjust(-text.outlineWidth, -text.outlineWidth, text.outlineWidth, text.outlineWidth);
    return box;
}

} // namespace

std::array<QPointF, 4> angoliDelBitmap(const ImageElement& image)
{
    const ImageWarpQuad turned = ImageWarpQuad::fromRect(image.rect(), image.rotation);
    ImageWarpQuad q = turned;
    if (image.flipX) {
        std::swap(q.topLeft, q.topRight);
        std::swap(q.bottomLeft, q.bottomRight);
    }
    if (image.flipY) {
        std::swap(q.topLeft, q.bottomLeft);
        std::swap(q.topRight, q.bottomRight);
    }
    return {q.topLeft, q.topRight, q.bottomRight, q.bottomLeft};
}

DistorsioneSelezione DistorsioneSelezione::da(const ElementiSelezionati& selezione, const DesignLayer& layer,
                                              const QRectF& rettangolo, const std::optional<QSizeF>& sheetSize)
{
    DistorsioneSelezione d;
    d.m_rettangolo = rettangolo;
    for (const DrawStrokePtr& stroke : layer.strokes) {
        if (!stroke || !holds(selezione.tratti, stroke))
            continue;
        d.m_puntiDeiTratti.emplace_back(stroke, stroke->points);
        if (stroke->zona)
            d.m_zoneDeiTratti.emplace_back(stroke, *stroke->zona);
    }
    for (const MachineStrokePtr& stroke : layer.machineStrokes) {
        if (stroke && holds(selezione.trattiMacchina, stroke))
            d.m_puntiDellaMacchina.emplace_back(stroke, stroke->dots);
    }
    for (const ImageElementPtr& image : layer.images) {
        if (image && selezione.immagini.contains(image->id))
            d.m_angoliDelleImmagini.emplace_back(image->id, angoliDelBitmap(*image));
    }
    if (sheetSize) {
        for (const TextElementPtr& text : layer.texts) {
            if (text && selezione.testi.contains(text->id))
                d.m_centriDeiTesti.insert(text->id, textBox(*text, *sheetSize).center());
        }
    }
    return d;
}

QPointF DistorsioneSelezione::mappa(const QPointF& point, const ImageWarpQuad& quad) const
{
    const double w = m_rettangolo.width() == 0 ? 1.0 : m_rettangolo.width();
    const double h = m_rettangolo.height() == 0 ? 1.0 : m_rettangolo.height();
    const double u = (point.x() - m_rettangolo.left()) / w;
    const double v = (point.y() - m_rettangolo.top()) / h;
    return quad.topLeft * ((1 - u) * (1 - v)) + quad.topRight * (u * (1 - v)) + quad.bottomRight * (u * v)
           + quad.bottomLeft * ((1 - u) * v);
}

std::optional<ImageWarpQuad> DistorsioneSelezione::quadImmagine(const QString& imageId, const ImageWarpQuad& quad) const
{
    for (const auto& [id, corners] : m_angoliDelleImmagini) {
        if (id == imageId)
            return ImageWarpQuad{mappa(corners[0], quad), mappa(corners[1], quad), mappa(corners[2], quad),
                                 mappa(corners[3], quad)};
    }
    return std::nullopt;
}

std::vector<QString> DistorsioneSelezione::immaginiCatturate() const
{
    std::vector<QString> ids;
    for (const auto& entry : m_angoliDelleImmagini)
        ids.push_back(entry.first);
    return ids;
}

void DistorsioneSelezione::applica(DesignLayer& layer, const ImageWarpQuad& quad,
                                   const std::optional<QSizeF>& sheetSize) const
{
    for (const auto& [stroke, captured] : m_puntiDeiTratti) {
        const std::size_t n = std::min(captured.size(), stroke->points.size());
        for (std::size_t i = 0; i < n; ++i)
            stroke->points[i] = captured[i].spostato(mappa(captured[i].position, quad));
    }
    for (const auto& [stroke, zona] : m_zoneDeiTratti)
        stroke->zona = zona.mappata([&](QPointF p) { return mappa(p, quad); });
    for (const auto& [stroke, captured] : m_puntiDellaMacchina) {
        const std::size_t n = std::min(captured.size(), stroke->dots.size());
        for (std::size_t i = 0; i < n; ++i) {
            MachineDot dot = captured[i];
            dot.position = mappa(captured[i].position, quad);
            stroke->dots[i] = dot;
        }
    }
    if (!sheetSize)
        return;
    for (const TextElementPtr& text : layer.texts) {
        if (!text)
            continue;
        const auto centre = m_centriDeiTesti.constFind(text->id);
        if (centre == m_centriDeiTesti.constEnd())
            continue;
        if (!(text->wrapWidth && *text->wrapWidth > 0))
            text->wrapWidth = std::clamp(sheetSize->width() - text->position.x(), 120.0, 560.0);
        const QRectF box = textBox(*text, *sheetSize);
        text->position += mappa(*centre, quad) - box.center();
    }
}

} // namespace veldc::canvas
