#pragma once
// How a whole splits into parts: a thin bar of segments in fading tints of the accent, growing
// in from the left, and under it a legend with each part's share in percent.

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QVariantAnimation;

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

// A label and its share of the whole (0.25 = 25 %).
using PanoramicaQuota = std::pair<QString, double>;

// The accent's opacity for entry i: 1.0, 0.78, 0.56, 0.34, then 0.18 from the fifth on.
double panoramicaTinta(int indice);

class PanoramicaComposizione : public QWidget {
    Q_OBJECT
public:
    explicit PanoramicaComposizione(std::vector<PanoramicaQuota> voci, QWidget* parent = nullptr);

    // The segments' horizontal spans in a bar `larghezza` wide at growth t (0..1): weights by
    // share (never below a sliver), 2 between segments, an empty filler closing the bar while
    // t is below 1.
    static std::vector<std::pair<double, double>> segmenti(const std::vector<double>& quote, double t, double larghezza);

    // The bar's growth (1 when grown).
    double crescita() const { return m_crescita; }
    // The legend's texts, in order ("Chat 50%").
    QStringList testiLegenda() const;
    QWidget* barra() const { return m_barra; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    std::vector<PanoramicaQuota> m_voci;
    QWidget* m_barra;
    QWidget* m_legenda;
    QVariantAnimation* m_animazione;
    double m_crescita = 0;

    friend class BarraComposizione;
};

} // namespace vl::overview
