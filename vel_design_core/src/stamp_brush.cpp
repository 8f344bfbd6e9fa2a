#include "vel_design_core/src/stamp_brush.h"

namespace veldc {

StampBrush StampBrush::copyWith(const Changes& c) const
{
    StampBrush copy = *this;
    copy.id = c.id.value_or(id);
    copy.name = c.name.value_or(name);
    copy.spacing = c.spacing.value_or(spacing);
    copy.scatter = c.scatter.value_or(scatter);
    copy.sizeJitter = c.sizeJitter.value_or(sizeJitter);
    copy.angleJitter = c.angleJitter.value_or(angleJitter);
    copy.flow = c.flow.value_or(flow);
    copy.hardness = c.hardness.value_or(hardness);
    copy.streamline = c.streamline.value_or(streamline);
    copy.correzioneModo = c.correzioneModo.value_or(correzioneModo);
    copy.completaLinea = c.completaLinea.value_or(completaLinea);
    copy.lisciaSpessore = c.lisciaSpessore.value_or(lisciaSpessore);
    copy.pressureToSize = c.pressureToSize.value_or(pressureToSize);
    copy.pressureToOpacity = c.pressureToOpacity.value_or(pressureToOpacity);
    copy.tiltToAngle = c.tiltToAngle.value_or(tiltToAngle);
    copy.followDirection = c.followDirection.value_or(followDirection);
    return copy;
}

BrushRegistry& BrushRegistry::instance()
{
    static BrushRegistry registry;
    return registry;
}

void BrushRegistry::registerBrush(StampBrushPtr brush)
{
    if (!brush)
        return;
    const auto it = m_index.constFind(brush->id);
    if (it != m_index.constEnd()) {
        m_brushes[*it] = std::move(brush);
        return;
    }
    m_index.insert(brush->id, m_brushes.size());
    m_brushes.push_back(std::move(brush));
}

StampBrushPtr BrushRegistry::byId(const std::optional<QString>& id) const
{
    if (!id)
        return nullptr;
    const auto it = m_index.constFind(*id);
    return it == m_index.constEnd() ? nullptr : m_brushes[*it];
}

std::vector<StampBrushPtr> BrushRegistry::all() const { return m_brushes; }

void BrushRegistry::removeById(const QString& id)
{
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd())
        return;
    m_brushes.erase(m_brushes.begin() + static_cast<std::ptrdiff_t>(*it));
    m_index.clear();
    for (std::size_t i = 0; i < m_brushes.size(); ++i)
        m_index.insert(m_brushes[i]->id, i);
}

bool isPenRoundLinerTipBrushId(const QString& id) { return id.startsWith(QLatin1String("pen.tip.")); }

bool isDiscreteNeedleTipBrushId(const std::optional<QString>& id)
{
    if (!id)
        return false;
    for (const char* prefix : {"pen.tip.", "machine.", "imported.", "needle.", "tattoo.", "blowout."}) {
        if (id->startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace veldc
