#pragma once
// Label and value rows between thin dividers: the label takes the free width in secondary
// text, the value follows in semi-bold primary text.

#include <QString>
#include <QWidget>

#include <vector>

namespace vl::overview {

struct PanoramicaDettaglio {
    QString etichetta{};
    // Already formatted.
    QString valore{};
};

class PanoramicaDettagli : public QWidget {
    Q_OBJECT
public:
    explicit PanoramicaDettagli(std::vector<PanoramicaDettaglio> voci, QWidget* parent = nullptr);

    const std::vector<PanoramicaDettaglio>& voci() const { return m_voci; }

private:
    std::vector<PanoramicaDettaglio> m_voci;
};

// A 1-pixel line in the theme's border colour.
class PanoramicaDivisore : public QWidget {
    Q_OBJECT
public:
    explicit PanoramicaDivisore(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vl::overview
