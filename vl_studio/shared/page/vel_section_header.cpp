#include "vl_studio/shared/page/vel_section_header.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/kit/vel_card.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

VelIconaTinta::VelIconaTinta(const QString& icon, QRgb colour, double tint, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_colour(colour)
    , m_tint(tint)
{
    setFixedSize(42, 42);
}

void VelIconaTinta::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(withOpacity(m_colour, m_tint)));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.drawPixmap(QPointF(10, 10), velIcon(m_icon, QColor::fromRgba(m_colour), 22));
}

VelSectionHeader::VelSectionHeader(const QString& icon, QRgb colour, const QString& title, const QString& description,
                                   std::vector<QWidget*> extra, double tint, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vel_section_header"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(16);
    rowLayout->addWidget(new VelIconaTinta(icon, colour, tint, row), 0, Qt::AlignTop);
    auto* column = new QWidget(row);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_title = new VelTesto(title, {17, 600}, velTextPrimary, column);
    m_title->setObjectName(QStringLiteral("vel_section_header_titolo"));
    columnLayout->addWidget(m_title);
    columnLayout->addSpacing(6);
    m_description = new VelTesto(description, {13, 400, 0, 1.45}, velTextSecondary, column);
    m_description->setObjectName(QStringLiteral("vel_section_header_descrizione"));
    columnLayout->addWidget(m_description);
    for (QWidget* w : extra)
        columnLayout->addWidget(w);
    rowLayout->addWidget(column, 1);
    outer->addWidget(new VelCard(row));
    // The description is 13 in the new look and 12 in the classic one.
    m_theme = new VelThemeLink(this, [this] {
        m_description->setStile({VelAspetto::of(this).nuovo ? 13.0 : 12.0, 400, 0, 1.45});
    });
    m_description->setStile({VelAspetto::of(this).nuovo ? 13.0 : 12.0, 400, 0, 1.45});
}

SettingsHeroHeader* SettingsHeroHeader::diagnostica(QWidget* parent)
{
    const S s = S::current();
    auto* header = new SettingsHeroHeader(QStringLiteral("bug_report"), kColore,
                                          s.t(QStringLiteral("settings.hero_diagnostics_title")),
                                          s.t(QStringLiteral("settings.tab_diagnostics_desc")), {}, kTinta, parent);
    header->setObjectName(QStringLiteral("settings_hero_header"));
    return header;
}

SettingsInfoBanner::SettingsInfoBanner(const QString& text, const QString& icon, QRgb colour, QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("settings_info_banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* glyph = new QWidget(this);
    glyph->setFixedSize(16, 16);
    glyph->setObjectName(QStringLiteral("settings_info_banner_icona"));
    row->addWidget(glyph, 0, Qt::AlignTop);
    m_text = new VelTesto(text, {11, 400, 0, 1.45}, velTextSecondary, this);
    row->addWidget(m_text, 1);
    glyph->setProperty("vel_icona", icon);
    glyph->setProperty("vel_colore", static_cast<uint>(colour));
}

void SettingsInfoBanner::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(withOpacity(velBorder(theme), 0.7)), 1));
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(theme)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (auto* glyph = findChild<QWidget*>(QStringLiteral("settings_info_banner_icona"))) {
        const QString icon = glyph->property("vel_icona").toString();
        const QColor colour = QColor::fromRgba(glyph->property("vel_colore").toUInt());
        painter.drawPixmap(glyph->geometry().topLeft(), velIcon(icon, colour, 16));
    }
}

} // namespace vl

#include "moc_vel_section_header.cpp"
