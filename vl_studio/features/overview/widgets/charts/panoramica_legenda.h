#pragma once
// The legend of a chart's series: one entry per name in drawing order, with a bar swatch or a
// line sample as thick as the line it names; the first in the accent, the others lighter.

#include <QStringList>
#include <QWidget>

namespace vl::overview {

class PanoramicaLegenda : public QWidget {
    Q_OBJECT
public:
    PanoramicaLegenda(const QStringList& nomi, bool barre, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
};

} // namespace vl::overview
