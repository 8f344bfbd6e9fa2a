#include "vl_studio/shared/guide/posizione_carta_guida.h"

#include <algorithm>

namespace vl {

namespace {

constexpr int kBordo = 12;

// Like std::clamp, but a range whose top lies below its bottom collapses onto the bottom
// instead of being undefined.
int stringi(int value, int low, int high)
{
    return std::max(low, std::min(value, std::max(low, high)));
}

} // namespace

int larghezzaCartaGuida(int layerWidth)
{
    if (layerWidth < kGuidaCompattaSotto)
        return std::max(0, layerWidth - 2 * kBordo);
    return std::clamp(layerWidth - 24, 0, kGuidaCartaLarghezza);
}

QRect posizioneCartaGuida(QSize layer, int insetBasso, std::optional<QRect> luce, int altezzaCarta)
{
    const int W = layer.width();
    const int H = layer.height();
    const int w = larghezzaCartaGuida(W);
    if (W < kGuidaCompattaSotto)
        return {kBordo, H - insetBasso - kBordo - altezzaCarta, w, altezzaCarta};
    if (!luce)
        return {(W - w) / 2, H - insetBasso - 24 - altezzaCarta, w, altezzaCarta};

    const QRect& s = *luce;
    const int sLeft = s.x();
    const int sTop = s.y();
    const int sRight = s.x() + s.width();
    const int sBottom = s.y() + s.height();
    const int h = kGuidaCartaAltezzaStimata;
    const int centred = stringi(sLeft + s.width() / 2 - w / 2, kBordo, W - w - kBordo);
    if (sBottom + kBordo + h < H)
        return {centred, sBottom + kBordo, w, altezzaCarta};
    if (sTop - kBordo - h > 0)
        return {centred, sTop - kBordo - altezzaCarta, w, altezzaCarta};
    int x = sRight + kBordo;
    if (x + w >= W)
        x = stringi(sLeft - kBordo - w, kBordo, W);
    const int top = stringi(sTop, kBordo, stringi(H - h, kBordo, H));
    return {x, top, w, altezzaCarta};
}

} // namespace vl
