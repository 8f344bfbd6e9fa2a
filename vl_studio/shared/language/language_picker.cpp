#include "vl_studio/shared/language/language_picker.h"

#include "platform/ui/overlay_host.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kGlobe = 16;
constexpr int kGap = 4;
constexpr int kItemHeight = 48;
constexpr int kMenuWidth = 128;
constexpr int kMenuOffset = 40;

// One language of the menu: flag at 18, then the code; the current one bold and primary.
class LanguageItem : public QAbstractButton {
public:
    LanguageItem(const QString& code, bool current, const QWidget* themeSource, QWidget* parent)
        : QAbstractButton(parent)
        , m_current(current)
        , m_source(themeSource)
    {
        setText(code.toUpper());
        setAccessibleName(code.toUpper());
        setObjectName(QStringLiteral("vel_lingua_") + code);
        setCheckable(true);
        setChecked(current);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(kItemHeight);
        setFont(labelFont());
    }

    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& theme = VelTheme::of(m_source ? m_source.data() : this)->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(velSurfaceVariant(theme)));
            painter.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 8, 8);
        }
        const VelTheme* scope = VelTheme::of(m_source ? m_source.data() : this);
        QFont flag = scope->font(18);
        painter.setFont(flag);
        painter.setPen(QColor::fromRgba(velTextPrimary(theme)));
        const QRectF flagBox(16, 0, 28, height());
        painter.drawText(flagBox, Qt::AlignVCenter | Qt::AlignLeft, LanguagePicker::bandiera(text().toLower()));
        painter.setFont(labelFont());
        painter.setPen(QColor::fromRgba(m_current ? velTextPrimary(theme) : velTextSecondary(theme)));
        painter.drawText(QRectF(52, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QFont labelFont() const
    {
        const VelTheme* scope = VelTheme::of(m_source ? m_source.data() : this);
        return scope->font(14, m_current ? QFont::Bold : QFont::Normal);
    }

    bool m_current;
    QPointer<const QWidget> m_source;
};

// The menu's surface: rounded, on velSurface, with the theme's menu border.
class LanguageMenu : public QWidget {
public:
    LanguageMenu(const QWidget* themeSource)
        : m_source(themeSource)
    {
        setObjectName(QStringLiteral("vel_lingua_menu"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedWidth(kMenuWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& theme = VelTheme::of(m_source ? m_source.data() : this)->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(theme.menu.border), theme.menu.borderWidth));
        painter.setBrush(QColor::fromRgba(velSurface(theme)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme.menu.radius, theme.menu.radius);
    }

private:
    QPointer<const QWidget> m_source;
};

} // namespace

LanguagePicker::LanguagePicker(const QString& lingua, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("vel_language_picker"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &LanguagePicker::openMenu);
    setLingua(lingua);
}

void LanguagePicker::setLingua(const QString& lingua)
{
    m_lingua = lingua;
    setText(lingua.toUpper());
    setAccessibleName(lingua.toUpper());
    updateGeometry();
    update();
}

QString LanguagePicker::bandiera(const QString& code)
{
    static const QHash<QString, QString> flags{
        {QStringLiteral("it"), QStringLiteral("\U0001F1EE\U0001F1F9")},
        {QStringLiteral("en"), QStringLiteral("\U0001F1EC\U0001F1E7")},
        {QStringLiteral("es"), QStringLiteral("\U0001F1EA\U0001F1F8")},
        {QStringLiteral("de"), QStringLiteral("\U0001F1E9\U0001F1EA")},
        {QStringLiteral("fr"), QStringLiteral("\U0001F1EB\U0001F1F7")},
        {QStringLiteral("pt"), QStringLiteral("\U0001F1F5\U0001F1F9")},
    };
    return flags.value(code);
}

QSize LanguagePicker::sizeHint() const
{
    const QFont font = m_theme->theme()->font(11, QFont::DemiBold);
    const QFontMetrics fm(font);
    return {8 + kGlobe + kGap + VelTheme::textWidth(font, text()) + 8, std::max(kGlobe, fm.height()) + 12};
}

void LanguagePicker::paintEvent(QPaintEvent*)
{
    const VelTheme* scope = m_theme->theme();
    const QColor colour = QColor::fromRgba(velTextSecondary(scope->data()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(colour.rgba(), 0.10)));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    painter.drawPixmap(QPointF(8, (height() - kGlobe) / 2.0), velIcon(VelIcone::language, colour, kGlobe));
    painter.setFont(scope->font(11, QFont::DemiBold));
    painter.setPen(colour);
    painter.drawText(QRectF(8 + kGlobe + kGap, 0, width() - (8 + kGlobe + kGap), height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void LanguagePicker::openMenu()
{
    auto* menu = new LanguageMenu(this);
    auto* layout = new QVBoxLayout(menu);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(0);
    velplat::OverlayHost* host = velplat::OverlayHost::of(this);
    const QPointer<LanguagePicker> self(this);
    for (const QString& code : S::supportedLanguages()) {
        auto* item = new LanguageItem(code, code == m_lingua, this, menu);
        layout->addWidget(item);
        connect(item, &QAbstractButton::clicked, menu, [self, host = QPointer(host), code] {
            if (host)
                host->closePopup();
            if (self)
                Q_EMIT self->selected(code);
        });
    }
    menu->adjustSize();
    m_menu = menu;
    // The menu's top sits 40 below the button's top.
    const QPoint topLeft = mapTo(host->root(), QPoint(0, 0));
    host->showPopup(menu, QRect(topLeft, QSize(width(), kMenuOffset)));
}

} // namespace vl

#include "moc_language_picker.cpp"
