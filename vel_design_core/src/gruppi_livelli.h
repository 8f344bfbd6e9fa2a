#pragma once
// Layer groups: a group is the set of layers of one sheet sharing a non-empty groupId; its
// opacity and blend are held on every member. Free functions over a sheet's layer list
// (bottom to top); the list must not change while one of them runs.

#include "vel_design_core/src/drawing_models.h"

#include <QSet>

#include <optional>
#include <vector>

namespace veldc {

// The members in list order; with none, the layers that belong to no group.
std::vector<DesignLayerPtr> livelliDelGruppo(const std::vector<DesignLayerPtr>& layers,
                                             const std::optional<QString>& groupId);

// The new order with the selected layers gathered where the topmost of them was, in the new
// group (opacity 1, normal blend). An empty selection gives a copy of the list, unchanged.
std::vector<DesignLayerPtr> raggruppa(const std::vector<DesignLayerPtr>& layers, const QSet<QString>& layerIds,
                                      const QString& newGroupId);

// Members lose the group, get opacity 1 and normal blend; the order stays.
void sciogliGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId);

// A given opacity is clamped to 0..1; what is not given stays.
void impostaGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId,
                   std::optional<ImageBlendMode> blend, std::optional<double> opacity);

void mostraGruppo(const std::vector<DesignLayerPtr>& layers, const QString& groupId, bool visible);

// In a group whose opacity is below 0.9999 or whose blend is not normal.
bool gruppoConEffetto(const DesignLayer& layer);

} // namespace veldc
