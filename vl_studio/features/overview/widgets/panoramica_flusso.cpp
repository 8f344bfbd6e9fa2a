#include "vl_studio/features/overview/widgets/panoramica_flusso.h"

#include <QWidget>

namespace vl::overview {

PanoramicaFlusso::PanoramicaFlusso(int traVoci, int traRighe, QWidget* parent)
    : QLayout(parent)
    , m_traVoci(traVoci)
    , m_traRighe(traRighe)
{
    setContentsMargins(0, 0, 0, 0);
}

PanoramicaFlusso::~PanoramicaFlusso()
{
    for (QLayoutItem* voce : m_voci)
        delete voce;
}

void PanoramicaFlusso::addItem(QLayoutItem* item)
{
    m_voci.push_back(item);
}

int PanoramicaFlusso::count() const
{
    return int(m_voci.size());
}

QLayoutItem* PanoramicaFlusso::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_voci[std::size_t(index)] : nullptr;
}

QLayoutItem* PanoramicaFlusso::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* voce = m_voci[std::size_t(index)];
    m_voci.erase(m_voci.begin() + index);
    return voce;
}

QSize PanoramicaFlusso::sizeHint() const
{
    // All on one row when room allows.
    int larghezza = 0;
    int altezza = 0;
    for (const QLayoutItem* voce : m_voci) {
        larghezza += voce->sizeHint().width() + (larghezza > 0 ? m_traVoci : 0);
        altezza = std::max(altezza, voce->sizeHint().height());
    }
    return {larghezza, altezza};
}

QSize PanoramicaFlusso::minimumSize() const
{
    QSize minimo;
    for (const QLayoutItem* voce : m_voci)
        minimo = minimo.expandedTo(voce->minimumSize());
    return minimo;
}

int PanoramicaFlusso::heightForWidth(int width) const
{
    return disponi(QRect(0, 0, width, 0), false);
}

void PanoramicaFlusso::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    disponi(rect, true);
}

int PanoramicaFlusso::disponi(const QRect& rect, bool applica) const
{
    int x = rect.x();
    int y = rect.y();
    int altezzaRiga = 0;
    for (QLayoutItem* voce : m_voci) {
        const QSize dimensione = voce->sizeHint();
        if (x > rect.x() && x + dimensione.width() > rect.right() + 1) {
            x = rect.x();
            y += altezzaRiga + m_traRighe;
            altezzaRiga = 0;
        }
        if (applica)
            voce->setGeometry(QRect(QPoint(x, y), QSize(std::min(dimensione.width(), rect.width()), dimensione.height())));
        x += dimensione.width() + m_traVoci;
        altezzaRiga = std::max(altezzaRiga, dimensione.height());
    }
    return m_voci.empty() ? 0 : y + altezzaRiga - rect.y();
}

} // namespace vl::overview
