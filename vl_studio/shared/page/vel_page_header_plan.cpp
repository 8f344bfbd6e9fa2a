#include "vl_studio/shared/page/vel_page_header_plan.h"

#include "vel_kit/i18n/s.h"

namespace vl {

namespace {

const QString kIconaAiuto = QStringLiteral("help_outline");

} // namespace

std::vector<QString> VelPageHeaderPlan::overflowKeys() const
{
    std::vector<QString> keys;
    for (const VelPageHeaderAction& entry : overflow)
        keys.push_back(entry.key);
    return keys;
}

bool VelPageHeaderPlan::sameShape(const VelPageHeaderPlan& other) const
{
    if (narrow != other.narrow || own != other.own || frame != other.frame || guide != other.guide ||
        dockedInBar != other.dockedInBar || compact != other.compact || pills != other.pills ||
        iconButtons != other.iconButtons || extra != other.extra || quickGuideInRow != other.quickGuideInRow ||
        overflow.size() != other.overflow.size())
        return false;
    for (size_t i = 0; i < overflow.size(); ++i) {
        if (overflow[i].key != other.overflow[i].key || overflow[i].label != other.overflow[i].label)
            return false;
    }
    return true;
}

VelPageHeaderPlan velPageHeaderPlan(const VelPageHeaderDati& dati, const VelPageHeaderIntorno& intorno)
{
    const S s = S::current();
    VelPageHeaderPlan plan;
    plan.narrow = intorno.narrow;
    plan.own = intorno.section && intorno.sectionTitle == dati.title;
    plan.frame = plan.narrow && intorno.phoneFrame && (!intorno.section || plan.own);
    plan.guide = plan.narrow && static_cast<bool>(intorno.guide);

    if (plan.narrow)
        plan.overflow.insert(plan.overflow.end(), dati.iconActions.begin(), dati.iconActions.end());
    plan.overflow.insert(plan.overflow.end(), dati.menuActions.begin(), dati.menuActions.end());
    if (plan.narrow && intorno.guide)
        plan.overflow.push_back({kIconaAiuto, s.t(QStringLiteral("tutorial.rivedi")), intorno.guide,
                                 QStringLiteral("vel_page_header_tutorial")});
    if (dati.onRefresh && !plan.frame)
        plan.overflow.push_back({QStringLiteral("refresh"), s.t(QStringLiteral("common.refresh")),
                                 intorno.refreshEntry ? intorno.refreshEntry : dati.onRefresh,
                                 QStringLiteral("vel_page_header_aggiorna")});
    if (intorno.tour)
        plan.overflow.push_back({QStringLiteral("play_circle"), s.t(QStringLiteral("prova_guidata.menu")),
                                 intorno.tour, QStringLiteral("vel_page_header_prova_guidata")});
    if (dati.helpText)
        plan.overflow.push_back({kIconaAiuto, s.t(QStringLiteral("common.help")), intorno.help,
                                 QStringLiteral("vel_page_header_aiuto")});

    plan.dockedInBar = !plan.narrow && intorno.section && intorno.barOpen && plan.own;
    plan.compact = plan.narrow || intorno.width < kPageHeaderCompactWidth;
    plan.pills = intorno.sectionPills && plan.own;
    plan.iconButtons = !plan.narrow;
    plan.extra = !plan.narrow;
    plan.quickGuideInRow = !plan.narrow && !plan.dockedInBar && static_cast<bool>(intorno.guide);
    return plan;
}

} // namespace vl
