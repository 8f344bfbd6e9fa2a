#include "vl_studio/shared/text/vel_testo.h"

#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vl {

VelTesto::VelTesto(const QString& text, VelStileTesto stile, Colore colore, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_stile(stile)
    , m_colore(std::move(colore))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void VelTesto::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void VelTesto::setStile(VelStileTesto stile)
{
    m_stile = stile;
    updateGeometry();
    update();
}

void VelTesto::setColore(Colore colore)
{
    m_colore = std::move(colore);
    update();
}

QRgb VelTesto::colore() const
{
    return m_colore ? m_colore(m_theme->theme()->data()) : m_theme->theme()->data().scheme.onSurface;
}

void VelTesto::setMaxLines(int lines)
{
    m_maxLines = std::max(0, lines);
    updateGeometry();
    update();
}

void VelTesto::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void VelTesto::setMaiuscolo(bool on)
{
    m_maiuscolo = on;
    updateGeometry();
    update();
}

QFont VelTesto::fontInUso() const
{
    const VelTheme* theme = m_theme->theme();
    QFont font = theme->font(m_stile.size, m_stile.weight);
    if (m_stile.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_stile.letterSpacing * theme->textScale());
    return font;
}

QString VelTesto::shown() const
{
    return m_maiuscolo ? m_text.toUpper() : m_text;
}

int VelTesto::lineStep() const
{
    const QFontMetricsF fm(fontInUso());
    if (m_stile.lineHeight <= 0)
        return static_cast<int>(std::ceil(fm.height()));
    return static_cast<int>(std::ceil(std::max(fm.height(), m_stile.lineHeight * fontInUso().pixelSize())));
}

QStringList VelTesto::righe(int width) const
{
    const QString text = shown();
    const QFont font = fontInUso();
    const QFontMetricsF fm(font);
    QStringList lines;
    if (text.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(m_maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = m_maxLines > 0 && lines.size() == m_maxLines - 1;
        if (last) {
            const QString rest = text.mid(line.textStart());
            lines << fm.elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

bool VelTesto::isElided() const
{
    const QStringList lines = righe(width());
    return !lines.isEmpty() && lines.last().endsWith(QChar(0x2026)) && !shown().endsWith(QChar(0x2026));
}

QSize VelTesto::sizeHint() const
{
    const int single = VelTheme::textWidth(fontInUso(), shown());
    return {single, heightForWidth(single)};
}

QSize VelTesto::minimumSizeHint() const
{
    // Narrower than the text is allowed: the text wraps or ends in an ellipsis.
    return {0, heightForWidth(sizeHint().width())};
}

int VelTesto::heightForWidth(int width) const
{
    const int lines = std::max<qsizetype>(1, righe(std::max(1, width)).size());
    return lines * lineStep();
}

void VelTesto::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fontInUso());
    painter.setPen(QColor::fromRgba(colore()));
    const QStringList lines = righe(width());
    const int step = lineStep();
    const int total = static_cast<int>(lines.size()) * step;
    int y = 0;
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - total;
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), step), static_cast<int>(horizontal | Qt::AlignVCenter), line);
        y += step;
    }
}

} // namespace vl

#include "moc_vel_testo.cpp"
