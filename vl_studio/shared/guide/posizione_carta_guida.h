#pragma once
// Where the guide's card goes over a layer, worked out apart from any widget.

#include <QRect>
#include <QSize>

#include <optional>

namespace vl {

inline constexpr int kGuidaCompattaSotto = 600; // a layer narrower than this is compact
inline constexpr int kGuidaCartaLarghezza = 320;
inline constexpr int kGuidaCartaAltezzaStimata = 190; // the height the placement decides with
inline constexpr int kGuidaLuceMargine = 6;            // the spotlight grows this much each side

// `layer`: the layer's size; `insetBasso`: the system's bottom inset; `luce`: the spotlight
// already grown; `altezzaCarta`: the card's real height at the width it gets (used for the
// compact card and to place a card above the spotlight).
QRect posizioneCartaGuida(QSize layer, int insetBasso, std::optional<QRect> luce, int altezzaCarta);

// The card's width for a layer width (the full width less 12 each side when compact).
int larghezzaCartaGuida(int layerWidth);

} // namespace vl
