#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include "platform/ui/motion.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace vl {

namespace {

constexpr int kInterno = 72;
constexpr int kIcona = 30;
constexpr int kCerchioPasso = 22;

// A numbered step: a small circle with the number, then the text.
class Passo : public QWidget {
public:
    Passo(int numero, const QString& testo, QWidget* parent)
        : QWidget(parent)
        , m_numero(numero)
        , m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("vel_stato_vuoto_passo_") + QString::number(numero));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kCerchioPasso + 10, 5, 0, 5);
        auto* text = new VelTesto(testo, {13, 400, 0, 1.4}, velTextSecondary, this);
        row->addWidget(text, 1, Qt::AlignTop);
    }
    int numero() const { return m_numero; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& theme = m_theme->theme()->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(0, 5, kCerchioPasso, kCerchioPasso);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(theme.paletteInForce().surfaceVariant));
        painter.drawEllipse(circle);
        painter.setFont(m_theme->theme()->font(11, 700));
        painter.setPen(QColor::fromRgba(velTextSecondary(theme)));
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_numero));
    }

private:
    int m_numero;
    VelThemeLink* m_theme;
};

} // namespace

VelAlone::VelAlone(const QString& icona, QWidget* parent)
    : QWidget(parent)
    , m_icona(icona)
    , m_theme(new VelThemeLink(this, [this] {
        update();
        respira();
    }))
{
    setObjectName(QStringLiteral("vel_stato_vuoto_alone"));
    setFixedSize(kLato, kLato);
    connect(velplat::Motion::instance(), &velplat::Motion::reducedMotionChanged, this, [this] { respira(); });
}

bool VelAlone::isBreathing() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void VelAlone::respira()
{
    if (!m_shown)
        return;
    if (VelMovimento::ridotto(this)) {
        if (m_animation)
            m_animation->stop();
        return;
    }
    if (isBreathing() || m_e != 0)
        return;
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        // Linear over the four passes; each pass is eased on its own, out then in.
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(static_cast<double>(kPassate));
        m_animation->setDuration(kDurataPassata * kPassate);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            const double p = v.toDouble();
            const int pass = static_cast<int>(std::floor(p));
            const double frac = p - pass;
            const double raw = pass >= kPassate ? 0.0 : (pass % 2 == 0 ? frac : 1.0 - frac);
            m_e = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(raw);
            update();
        });
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            m_e = 0;
            update();
        });
    }
    m_animation->start();
}

void VelAlone::showEvent(QShowEvent*)
{
    if (m_shown)
        return;
    m_shown = true;
    respira();
}

void VelAlone::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    const QRgb muted = velTextMuted(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = outerDiameter() / 2;
    painter.setBrush(QColor::fromRgba(withOpacity(muted, outerOpacity())));
    painter.drawEllipse(centre, outer, outer);
    painter.setBrush(QColor::fromRgba(withOpacity(muted, 0.12)));
    painter.drawEllipse(centre, kInterno / 2.0, kInterno / 2.0);
    const QPointF icon = centre - QPointF(kIcona / 2.0, kIcona / 2.0 + 2 * m_e);
    painter.drawPixmap(icon, velIcon(m_icona, QColor::fromRgba(muted), kIcona));
}

VelTastoStatoVuoto::VelTastoStatoVuoto(const QString& label, const QString& icon, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("vel_stato_vuoto_tasto"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VelTastoStatoVuoto::sizeHint() const
{
    const QFont font = m_theme->theme()->font(15, 600);
    const int width = 22 + 18 + 8 + VelTheme::textWidth(font, text()) + 22;
    return {width, std::max(44, QFontMetrics(font).height() + 20)};
}

void VelTastoStatoVuoto::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRgb fill = velAccent(theme);
    const QRgb ink = velOnAccent(theme);
    if (isDown() || underMouse())
        fill = lerpRgb(fill, ink, isDown() ? 0.16 : 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(fill));
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(withOpacity(ink, 0.7)), 1.5));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, box.height() / 2 - 2);
    }
    const QFont font = m_theme->theme()->font(15, 600);
    const int textWidth = std::min(VelTheme::textWidth(font, text()), width() - 44 - 26);
    double x = (width() - 18 - 8 - textWidth) / 2.0;
    painter.drawPixmap(QPointF(x, (height() - 18) / 2.0), velIcon(m_icon, QColor::fromRgba(ink), 18));
    x += 26;
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(ink));
    painter.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, textWidth));
}

VelStatoVuoto::VelStatoVuoto(VelStatoVuotoDati dati, QWidget* parent)
    : QScrollArea(parent)
    , m_dati(std::move(dati))
    , m_alone(nullptr)
{
    setObjectName(QStringLiteral("vel_stato_vuoto"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(page);
    const int v = spazioVerticale();
    outer->setContentsMargins(24, v, 24, v);
    auto* column = new QWidget(page);
    column->setObjectName(QStringLiteral("vel_stato_vuoto_colonna"));
    column->setMaximumWidth(kLarghezzaMassima);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    column->setSizePolicy(policy);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_alone = new VelAlone(m_dati.icona, column);
    rows->addWidget(m_alone, 0, Qt::AlignHCenter);
    rows->addSpacing(16);
    auto* title = new VelTesto(m_dati.titolo, {17, 700, -0.2}, velTextPrimary, column);
    title->setObjectName(QStringLiteral("vel_stato_vuoto_titolo"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rows->addWidget(title);
    if (m_dati.testo) {
        rows->addSpacing(6);
        auto* text = new VelTesto(*m_dati.testo, {15, 400, 0, 1.35}, velTextSecondary, column);
        text->setObjectName(QStringLiteral("vel_stato_vuoto_testo"));
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        rows->addWidget(text);
    }
    if (m_dati.etichettaAzione && m_dati.onAzione) {
        rows->addSpacing(18);
        const QString icon = m_dati.iconaAzione.isEmpty() ? QStringLiteral("arrow_forward") : m_dati.iconaAzione;
        auto* button = new VelTastoStatoVuoto(*m_dati.etichettaAzione, icon, column);
        connect(button, &QAbstractButton::clicked, this, [this] { m_dati.onAzione(); });
        rows->addWidget(button, 0, Qt::AlignHCenter);
    }
    if (!m_dati.passi.isEmpty()) {
        rows->addSpacing(22);
        for (int i = 0; i < m_dati.passi.size(); ++i)
            rows->addWidget(new Passo(i + 1, m_dati.passi.at(i), column));
    }
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();
    setWidget(page);
    // setWidget turns the fill on; the empty state shows what lies behind it.
    page->setAutoFillBackground(false);
}

int VelStatoVuoto::spazioVerticale() const
{
    return m_dati.compatto ? 20 : 40;
}

} // namespace vl

#include "moc_vel_stato_vuoto.cpp"
