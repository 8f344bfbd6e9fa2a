#include "vl_studio/shared/kit/vel_riga_manca.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace vl {

namespace {

constexpr int kDot = 8;
constexpr double kRaggioRiga = 12;

class Dot : public QWidget {
public:
    explicit Dot(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kDot, kDot);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kVelAmbra));
        painter.drawEllipse(QRectF(rect()));
    }
};

// A text button in the accent colour, 15 semi-bold, shaped as the theme's text buttons.
class ActionButton : public QAbstractButton {
public:
    ActionButton(const QString& label, QWidget* parent)
        : QAbstractButton(parent)
        , m_theme(new VelThemeLink(this, [this] {
            updateGeometry();
            update();
        }))
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const VelButtonStyle& style = m_theme->theme()->data().textButton;
        const QFontMetrics fm(font15());
        return {VelTheme::textWidth(font15(), text()) + 2 * style.paddingH, fm.height() + 2 * style.paddingV};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& theme = m_theme->theme()->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        const double radius = theme.textButton.pill ? box.height() / 2 : theme.textButton.radius;
        const QColor accent = QColor::fromRgba(isEnabled() ? velAccent(theme) : theme.textButton.disabledForeground);
        if (isDown() || underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(withOpacity(accent.rgba(), isDown() ? 0.14 : 0.08)));
            painter.drawRoundedRect(box, radius, radius);
        }
        painter.setFont(font15());
        painter.setPen(accent);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    QFont font15() const { return m_theme->theme()->font(15, QFont::DemiBold); }

    VelThemeLink* m_theme;
};

} // namespace

VelRigaManca::VelRigaManca(const QString& text, const QString& actionLabel, QWidget* parent)
    : QWidget(parent)
    , m_text(new QLabel(text, this))
    , m_action(new ActionButton(actionLabel, this))
    , m_theme(new VelThemeLink(this, [this] { themeChanged(); }))
{
    m_action->setObjectName(QStringLiteral("vel_riga_manca_tasto"));
    m_text->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 6, 8);
    layout->setSpacing(0);
    layout->addWidget(new Dot(this), 0, Qt::AlignVCenter);
    layout->addSpacing(10);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_action, 0, Qt::AlignVCenter);
    connect(m_action, &QAbstractButton::clicked, this, &VelRigaManca::actionTriggered);
    themeChanged();
}

void VelRigaManca::themeChanged()
{
    const VelTheme* theme = m_theme->theme();
    m_text->setFont(theme->font(15, QFont::Medium));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(velTextPrimary(theme->data())));
    m_text->setPalette(palette);
    update();
}

void VelRigaManca::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(withOpacity(kVelAmbra, 0.10)));
    painter.drawRoundedRect(QRectF(rect()), kRaggioRiga, kRaggioRiga);
}

} // namespace vl

#include "moc_vel_riga_manca.cpp"
