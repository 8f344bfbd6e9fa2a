#pragma once
// Sizes and colours of the editor's pop-up kit, in one place. The cards are always light,
// whatever the theme.

#include <QRgb>

namespace velui::popup_tokens {

inline constexpr QRgb kCartaSfondo = 0xFFF3F4F6;
inline constexpr QRgb kCartaBordo = 0xFFE5E7EB;
inline constexpr QRgb kCartaDivisore = 0xFFE5E7EB;
inline constexpr QRgb kCartaOmbra = 0xFF0D1117;
inline constexpr double kCartaOmbraOpacita = 0.16;
inline constexpr int kCartaOmbraY = 6;
inline constexpr int kCartaOmbraSfocatura = 20;
inline constexpr int kCartaRaggio = 14;

inline constexpr QRgb kQuasiNero = 0xFF111827;
inline constexpr int kManigliaLarghezza = 28;
inline constexpr int kManigliaAltezza = 3;
inline constexpr double kManigliaOpacita = 0.18;
inline constexpr double kIconaOpacita = 0.72;
inline constexpr int kIconaLato = 17;
inline constexpr int kTitoloPixel = 13;
inline constexpr int kChiudiIcona = 16;
inline constexpr int kChiudiPadding = 8;
inline constexpr int kTestataSenzaChiudi = 32;

inline constexpr int kAltezzaNonMisurata = 200; // px assumed for a card not yet measured
inline constexpr int kSpazioSottoCorpo = 8;
inline constexpr double kQuotaAltezzaMassima = 0.75;
inline constexpr int kFasciaTrascinabile = 44;

} // namespace velui::popup_tokens
