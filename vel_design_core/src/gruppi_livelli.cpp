#include "vel_design_core/src/gruppi_livelli.h"

#include <algorithm>
#include <cmath>

namespace veldc {

namespace {

// An empty id names no group, so the operations below leave every layer alone.
std::vector<DesignLayerPtr> membersOf(const std::vector<DesignLayerPtr>& layers, const QString& groupId)
{
    if (groupId.isEmpty())
        return {};
    return livelliDelGruppo(layers, groupId);
}

} // namespace

std::vector<DesignLayerPtr> livelliDelGruppo(const std::vector<DesignLayerPtr>& layers,
                                             const std::optional<QString>& groupId)
{
    const std::optional<QString> wanted = groupId && !groupId->isEmpty() ? groupId : std::nullopt;
    std::vector<DesignLayerPtr> out;
    for (const DesignLayerPtr& layer : layers) {
        if (layer->effectiveGroupId() == wanted)
            out.push_back(layer);
    }
    return out;
}

std::vector<DesignLayerPtr> raggruppa(const std::vector<DesignLayerPtr>& layers, const QSet<QString>& layerIds,
                                      const QString& newGroupId)
{
    std::vector<DesignLayerPtr> selected;
    std::vector<DesignLayerPtr> rest;
    std::ptrdiff_t lastSelected = -1;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layerIds.contains(layers[i]->id)) {
            selected.push_back(layers[i]);
            lastSelected = static_cast<std::ptrdiff_t>(i);
        } else {
            rest.push_back(layers[i]);
        }
    }
    if (selected.empty())
        return layers;
    for (const DesignLayerPtr& layer : selected) {
        layer->groupId = newGroupId;
        layer->opacitaGruppo = 1;
        layer->fusioneGruppo = ImageBlendMode::normal;
    }
    const auto at = std::clamp<std::ptrdiff_t>(lastSelected - static_cast<std::ptrdiff_t>(selected.size()) + 1, 0,
                                               static_cast<std::ptrdiff_t>(rest.size()));
    std::vector<DesignLayerPtr> out(rest.begin(), rest.begin() + at);
    out.insert(out.end(), selected.begin(), selected.end());
    out.insert(out.end(), rest.begin() + at, rest.end());
    return out;
}

void sciogliGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId)
{
    for (const DesignLayerPtr& layer : membersOf(layers, groupId)) {
        layer->groupId.reset();
        layer->opacitaGruppo = 1;
        layer->fusioneGruppo = ImageBlendMode::normal;
    }
}

void impostaGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId,
                   std::optional<ImageBlendMode> blend, std::optional<double> opacity)
{
    for (const DesignLayerPtr& layer : membersOf(layers, groupId)) {
        if (opacity)
            layer->opacitaGruppo = std::isnan(*opacity) ? 0.0 : std::clamp(*opacity, 0.0, 1.0);
        if (blend)
            layer->fusioneGruppo = *blend;
    }
}

void mostraGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId, bool visible)
{
    for (const DesignLayerPtr& layer : membersOf(layers, groupId))
        layer->visible = visible;
}

bool gruppoConEffetto(const DesignLayer& layer)
{
    if (!layer.effectiveGroupId())
        return false;
    return layer.opacitaGruppo < 0.9999 || layer.fusioneGruppo != ImageBlendMode::normal;
}

} // namespace veldc
