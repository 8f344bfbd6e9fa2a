#include "vl_studio/shared/date_time/vel_pezzo.h"

#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace vl {

namespace {

QColor mescola(QRgb from, QRgb to, double t)
{
    const QColor a = QColor::fromRgba(from);
    const QColor b = QColor::fromRgba(to);
    // A transparent end keeps the other's hue so the fade does not pass through black.
    const QColor ha = a.alpha() ? a : QColor(b.red(), b.green(), b.blue(), 0);
    const QColor hb = b.alpha() ? b : QColor(a.red(), a.green(), a.blue(), 0);
    return QColor::fromRgbF(ha.redF() + (hb.redF() - ha.redF()) * t, ha.greenF() + (hb.greenF() - ha.greenF()) * t,
                            ha.blueF() + (hb.blueF() - ha.blueF()) * t, ha.alphaF() + (hb.alphaF() - ha.alphaF()) * t);
}

} // namespace

VelPezzo::VelPezzo(Forma forma, const QString& label, const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_forma(forma)
    , m_fade(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setText(label);
    setAccessibleName(label);
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

VelAspettoPezzo VelPezzo::aspetto() const
{
    return m_aspetto;
}

void VelPezzo::setAspetto(VelAspettoPezzo aspetto)
{
    if (aspetto == m_aspetto)
        return;
    m_fillFrom = mescola(m_fillFrom, m_aspetto.fill, m_progress).rgba();
    const bool fillChanged = aspetto.fill != m_aspetto.fill;
    m_aspetto = aspetto;
    m_fade->stop();
    const int ms = int(VelMovimento::per(this, std::chrono::milliseconds(150)).count());
    if (fillChanged && ms > 0 && isVisible()) {
        m_progress = 0;
        m_fade->setDuration(ms);
        m_fade->start();
    } else {
        m_progress = 1;
    }
    update();
}

QFont VelPezzo::labelFont() const
{
    const int weight = m_aspetto.bold ? QFont::Bold : (m_forma == Forma::tessera ? QFont::Medium : QFont::Normal);
    return m_theme->theme()->font(15, weight);
}

QSize VelPezzo::labelSize() const
{
    const QFont font = labelFont();
    return {VelTheme::textWidth(font, text()), QFontMetrics(font).height()};
}

void VelPezzo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = mescola(m_fillFrom, m_aspetto.fill, m_progress);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (m_forma == Forma::cerchio) {
        const double side = std::min(width(), height()) - 4.0; // 2 px margin
        painter.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
    } else {
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(m_aspetto.text), 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    painter.setPen(QColor::fromRgba(m_aspetto.text));
    painter.setFont(labelFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace vl

namespace vl {

VelGriglia::VelGriglia(int columns, int gap, double ratio, QWidget* parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_gap(gap)
    , m_ratio(ratio)
{
    // Its height is whatever its width needs: never squeezed to the size hint's.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VelGriglia::setCells(const QList<VelPezzo*>& cells, int skip)
{
    qDeleteAll(m_cells);
    m_cells = cells;
    m_skip = skip;
    for (VelPezzo* cell : m_cells) {
        cell->setParent(this);
        cell->show();
    }
    place();
    updateGeometry();
}

int VelGriglia::rows() const
{
    return (m_skip + int(m_cells.size()) + m_columns - 1) / m_columns;
}

int VelGriglia::cellHeight(int width) const
{
    const double cellW = double(width - (m_columns - 1) * m_gap) / m_columns;
    int needed = 0;
    for (const VelPezzo* cell : m_cells)
        needed = std::max(needed, cell->labelSize().height() + 4);
    return std::max(needed, int(cellW / m_ratio));
}

int VelGriglia::heightForWidth(int width) const
{
    const int r = rows();
    return r == 0 ? 0 : r * cellHeight(width) + (r - 1) * m_gap;
}

QSize VelGriglia::sizeHint() const
{
    int needed = 0;
    for (const VelPezzo* cell : m_cells)
        needed = std::max(needed, cell->labelSize().width() + 8);
    const int w = std::max(m_columns * 40, m_columns * needed) + (m_columns - 1) * m_gap;
    return {w, heightForWidth(w)};
}

QSize VelGriglia::minimumSizeHint() const
{
    return sizeHint();
}

void VelGriglia::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void VelGriglia::place()
{
    const double cellW = double(width() - (m_columns - 1) * m_gap) / m_columns;
    const int cellH = cellHeight(width());
    for (int i = 0; i < m_cells.size(); ++i) {
        const int at = m_skip + i;
        const int column = at % m_columns;
        const int row = at / m_columns;
        const int x = int(std::round(column * (cellW + m_gap)));
        const int right = int(std::round(column * (cellW + m_gap) + cellW));
        m_cells[i]->setGeometry(x, row * (cellH + m_gap), right - x, cellH);
    }
}

} // namespace vl

#include "moc_vel_pezzo.cpp"
