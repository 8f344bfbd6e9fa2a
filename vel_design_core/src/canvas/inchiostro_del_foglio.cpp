#include "vel_design_core/src/canvas/inchiostro_del_foglio.h"

// The screen-scale holder is the painter's own type; only its definition is needed here.
#include "vel_design_core/src/canvas/design_canvas_inputs.h"

#include <cmath>

namespace veldc {

InchiostroDelFoglio::InchiostroDelFoglio(InchiostroDeiLivelli inchiostro, std::optional<QRectF> rettangolo,
                                         qint64 firma, std::optional<QSizeF> misura, double scalaSchermo,
                                         double scala)
    : m_inchiostro(std::move(inchiostro))
    , m_firma(firma)
    , m_rettangolo(rettangolo)
    , m_scala(scala)
    , m_misura(misura)
    , m_scalaSchermo(scalaSchermo)
    , m_scalaDelloSchermo(std::make_shared<canvas::ScalaDelloSchermo>())
{
}

InchiostroDelFoglio::~InchiostroDelFoglio() = default;

bool InchiostroDelFoglio::copre(const QRectF& rect, double scala) const
{
    if (!m_rettangolo)
        return true;
    if (!(std::abs(scala - m_scala) < 0.005 * m_scala))
        return false;
    const QRectF grown = m_rettangolo->adjusted(-0.5, -0.5, 0.5, 0.5);
    auto inside = [&](QPointF p) {
        return p.x() >= grown.left() && p.x() <= grown.right() && p.y() >= grown.top() && p.y() <= grown.bottom();
    };
    return inside(rect.topLeft()) && inside(rect.bottomRight());
}

std::optional<QHash<QString, QRectF>> InchiostroDelFoglio::rettangoli() const
{
    if (!m_rettangolo)
        return std::nullopt;
    QHash<QString, QRectF> out;
    for (auto it = m_inchiostro.perLivello.cbegin(); it != m_inchiostro.perLivello.cend(); ++it)
        out.insert(it.key(), *m_rettangolo);
    return out;
}

void InchiostroDelFoglio::lascia()
{
    // Images are shared: dropping the record's copies frees only those nobody else holds.
    m_inchiostro.perLivello.clear();
    m_lasciato = true;
}

} // namespace veldc
