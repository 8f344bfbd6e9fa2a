#pragma once
// The figure grid: figure tiles in rows (two columns on narrow widths, else one per figure or
// the columns asked for), 16 apart, with an optional caption above that cross-fades when it
// changes.
//
//   new PanoramicaNumeri({{.valore = "12", .etichetta = "Bookings"}, ...}, std::nullopt, tr("Last 7 days"));

#include "vl_studio/features/overview/widgets/panoramica_cifra.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace vl::overview {

class PanoramicaDissolvenza;

class PanoramicaNumeri : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDistanza = 16;
    static constexpr int kLarghezzaStretta = 520;

    PanoramicaNumeri(std::vector<PanoramicaNumero> numeri, std::optional<int> colonne = std::nullopt,
                     std::optional<QString> nota = std::nullopt, QWidget* parent = nullptr);

    // New figures: tiles in the same places update in place (their figures count on from the
    // value shown); the caption cross-fades when its text changes.
    void setNumeri(std::vector<PanoramicaNumero> numeri, std::optional<int> colonne = std::nullopt,
                   std::optional<QString> nota = std::nullopt);

    // Columns for a width: 2 below 520, else `colonne` (or the count) within 1..count.
    static int colonnePer(int larghezza, std::optional<int> colonne, int numeri);
    const std::vector<PanoramicaCifra*>& tessere() const { return m_tessere; }
    PanoramicaDissolvenza* nota() const { return m_nota; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int disponi(int width, bool applica) const;

    std::optional<int> m_colonne;
    std::vector<PanoramicaCifra*> m_tessere;
    PanoramicaDissolvenza* m_nota = nullptr;
};

} // namespace vl::overview
