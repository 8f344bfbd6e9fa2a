#include "vl_studio/responsive/shell/collaboration_sidebar.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace vl {

namespace {

struct TabDelPortale {
    const char* name;
    const QString& icon;
    const char* labelKey;
    const char* headingKey;
};

const char* const kGruppoLavoro = "collaborations.portal_nav_group_work";
const char* const kGruppoAccount = "collaborations.portal_nav_group_account";

const std::array<TabDelPortale, 6>& tabs()
{
    static const std::array<TabDelPortale, 6> elenco{{
        {"overview", VelIcone::dashboard, "collaborations.portal_overview", kGruppoLavoro},
        {"pending", VelIcone::hourglass, "collaborations.portal_pending", kGruppoLavoro},
        {"calendar", VelIcone::calendarMonth, "collaborations.portal_calendar", kGruppoLavoro},
        {"chat", VelIcone::chat, "collaborations.portal_chat", kGruppoLavoro},
        {"stock", VelIcone::inventory, "collaborations.portal_stock", kGruppoLavoro},
        {"settings", VelIcone::settings, "collaborations.portal_settings", kGruppoAccount},
    }};
    return elenco;
}

QString percentuale(double pct)
{
    // 30 reads "30", 12.5 reads "12.5".
    return QString::number(pct, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QLabel* testo(const QString& text, QWidget* parent, const char* name, int size, QFont::Weight weight)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(VelTheme::of(parent)->font(size, weight));
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QWidget* intestazione(const QString& hostName, std::optional<double> commissionPercent, std::function<void()> onBack)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("collab_menu_intestazione"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const S s = S::current();

    auto* back = new QToolButton(header);
    back->setObjectName(QStringLiteral("collab_menu_indietro"));
    back->setText(s.t(QStringLiteral("collaborations.back_to_hub")));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setAutoRaise(true);
    back->setIconSize(QSize(14, 14));
    back->setCursor(Qt::PointingHandCursor);
    back->setFont(VelTheme::of(header)->font(11, QFont::Normal));
    QObject::connect(back, &QToolButton::clicked, header, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    column->addWidget(back, 0, Qt::AlignLeft);

    column->addWidget(testo(hostName, header, "collab_menu_studio", 16, QFont::DemiBold));
    QLabel* commissione = nullptr;
    if (commissionPercent)
        commissione = testo(s.t(QStringLiteral("collaborations.commission_label"), {{QStringLiteral("pct"), percentuale(*commissionPercent)}}),
                            header, "collab_menu_commissione", 11, QFont::Normal);
    if (commissione)
        column->addWidget(commissione);

    auto colori = [back, commissione] {
        const QColor secondario = QColor::fromRgba(velTextSecondary(back));
        back->setIcon(QIcon(velIcon(VelIcone::arrowBack, secondario, 14)));
        back->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; padding: 0; }").arg(secondario.name()));
        if (commissione)
            commissione->setStyleSheet(QStringLiteral("color: %1;").arg(secondario.name()));
    };
    new VelThemeLink(header, colori);
    colori();
    return header;
}

} // namespace

QList<AppShellSidebarEntry> CollaborationSidebar::entries(const std::function<void(int tab)>& onTabSelect)
{
    QList<AppShellSidebarEntry> elenco;
    const S s = S::current();
    int index = 0;
    for (const TabDelPortale& tab : tabs()) {
        AppShellSidebarEntry entry;
        entry.key = QLatin1String(tab.name);
        entry.icon = tab.icon;
        entry.label = s.t(QLatin1String(tab.labelKey));
        entry.group = QLatin1String(tab.headingKey);
        entry.groupHeadingKey = QLatin1String(tab.headingKey);
        entry.onTap = [onTabSelect, index] {
            if (onTabSelect)
                onTabSelect(index);
        };
        elenco << entry;
        ++index;
    }
    return elenco;
}

CollaborationSidebar::CollaborationSidebar(velplat::ProviderContainer& container, const QString& hostName,
                                           std::optional<double> commissionPercent, int currentTab,
                                           std::function<void(int tab)> onTabSelect, std::function<void()> onBack,
                                           QWidget* parent)
    : AppShellSidebar(container, intestazione(hostName, commissionPercent, std::move(onBack)), parent)
    , m_entries(entries(onTabSelect))
{
    setCurrentTab(currentTab);
}

void CollaborationSidebar::setCurrentTab(int tab)
{
    setEntries(m_entries, tab >= 0 && tab < m_entries.size() ? tab : -1);
}

} // namespace vl

#include "moc_collaboration_sidebar.cpp"
