#include "vl_studio/shared/choice/vel_scelta_segmenti.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace vl {

namespace {

constexpr double kTapV = 8.5;
constexpr int kPillH = 12;
constexpr int kPillV = 7;
constexpr double kPillRadius = 8;
constexpr double kTrackRadius = 10;
constexpr std::chrono::milliseconds kDurata{200};

} // namespace

VelSegmentoTasto::VelSegmentoTasto(const QString& etichetta, const QString& chiave, QWidget* parent)
    : QAbstractButton(parent)
    , m_animation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    if (!chiave.isEmpty())
        setObjectName(chiave);
    setText(etichetta);
    setAccessibleName(etichetta);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_mix = v.toDouble();
        update();
    });
}

void VelSegmentoTasto::setSelezionato(bool selezionato)
{
    setChecked(selezionato);
    setCursor(selezionato ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (selezionato == m_selezionato)
        return;
    m_selezionato = selezionato;
    const double target = selezionato ? 1.0 : 0.0;
    const auto duration = VelMovimento::per(this, kDurata);
    m_animation->stop();
    if (duration.count() <= 0 || !isVisible()) {
        m_mix = target;
    } else {
        m_animation->setStartValue(m_mix);
        m_animation->setEndValue(target);
        m_animation->setDuration(static_cast<int>(duration.count()));
        m_animation->start();
    }
    updateGeometry();
    update();
}

QFont VelSegmentoTasto::labelFont() const
{
    const VelTheme* theme = m_theme->theme();
    return theme->font(theme->data().nuovo() ? 15 : 13, m_selezionato ? 600 : 400);
}

QRgb VelSegmentoTasto::pillColor() const
{
    return withOpacity(velSurface(m_theme->theme()->data()), m_mix);
}

QString VelSegmentoTasto::etichettaMostrata() const
{
    return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, std::max(0, width() - 2 * kPillH));
}

QSize VelSegmentoTasto::sizeHint() const
{
    const QFont font = labelFont();
    const int height = static_cast<int>(std::ceil(2 * kTapV + 2 * kPillV + QFontMetrics(font).height()));
    return {2 * kPillH + VelTheme::textWidth(font, text()), height};
}

QSize VelSegmentoTasto::minimumSizeHint() const
{
    // May shrink to share a narrow width; the label then ends in an ellipsis.
    const QFont font = labelFont();
    return {2 * kPillH + VelTheme::textWidth(font, QStringLiteral("M\u2026")), sizeHint().height()};
}

void VelSegmentoTasto::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0, kTapV, 0, -kTapV);
    QRgb fill = pillColor();
    if (!m_selezionato && (isDown() || underMouse()))
        fill = withOpacity(velTextPrimary(theme), isDown() ? 0.08 : 0.04);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(fill));
    painter.drawRoundedRect(pill, kPillRadius, kPillRadius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(velAccent(theme)), 1.5));
        painter.drawRoundedRect(pill.adjusted(1, 1, -1, -1), kPillRadius - 1, kPillRadius - 1);
    }
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(m_selezionato ? velTextPrimary(theme) : velTextSecondary(theme)));
    painter.drawText(pill.adjusted(kPillH, 0, -kPillH, 0), Qt::AlignCenter, etichettaMostrata());
}

VelSceltaSegmentiBase::VelSceltaSegmentiBase(QWidget* parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_scelta_segmenti"));
    m_row->setContentsMargins(kRowInset, 0, kRowInset, 0);
    m_row->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VelSceltaSegmentiBase::costruisci(const std::vector<std::pair<QString, QString>>& etichetteChiavi)
{
    for (size_t i = 0; i < etichetteChiavi.size(); ++i) {
        auto* segment = new VelSegmentoTasto(etichetteChiavi[i].first, etichetteChiavi[i].second, this);
        m_row->addWidget(segment);
        const int index = static_cast<int>(i);
        connect(segment, &QAbstractButton::clicked, this, [this, segment, index] {
            // The selected segment does not react.
            if (!segment->isSelezionato())
                Q_EMIT segmentoToccato(index);
        });
    }
    m_row->addStretch();
}

void VelSceltaSegmentiBase::segna(const std::vector<bool>& selezionati)
{
    const QList<VelSegmentoTasto*> all = segmenti();
    for (int i = 0; i < all.size() && i < static_cast<int>(selezionati.size()); ++i)
        all[i]->setSelezionato(selezionati[static_cast<size_t>(i)]);
}

QList<VelSegmentoTasto*> VelSceltaSegmentiBase::segmenti() const
{
    QList<VelSegmentoTasto*> out;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto* segment = qobject_cast<VelSegmentoTasto*>(m_row->itemAt(i)->widget()))
            out << segment;
    }
    return out;
}

QSize VelSceltaSegmentiBase::sizeHint() const
{
    return m_row->sizeHint();
}

QSize VelSceltaSegmentiBase::minimumSizeHint() const
{
    return m_row->minimumSize();
}

void VelSceltaSegmentiBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, kTrackInset, 0, -kTrackInset), kTrackRadius, kTrackRadius);
}

} // namespace vl

#include "moc_vel_scelta_segmenti.cpp"
