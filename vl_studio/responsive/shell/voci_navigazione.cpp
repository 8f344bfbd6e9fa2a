#include "vl_studio/responsive/shell/voci_navigazione.h"

#include "vel_kit/theme/vel_icon.h"

#include <QStringList>

namespace vl {

const QList<NavItem>& voci()
{
    static const QList<NavItem> list = {
        {QStringLiteral("overview"), VelIcone::dashboard, QStringLiteral("/"), {}},
        {QStringLiteral("conversations"), VelIcone::chat, QStringLiteral("/conversations"), QStringLiteral("studio")},
        {QStringLiteral("calendar"), VelIcone::calendarMonth, QStringLiteral("/calendar"), QStringLiteral("studio")},
        {QStringLiteral("appointments"), VelIcone::eventAvailable, QStringLiteral("/appointments"), QStringLiteral("studio")},
        {QStringLiteral("artists"), VelIcone::group, QStringLiteral("/artists"), QStringLiteral("studio")},
        {QStringLiteral("design"), VelIcone::brush, QStringLiteral("/design"), QStringLiteral("studio")},
        {QStringLiteral("channels"), VelIcone::hub, QStringLiteral("/channels"), QStringLiteral("canali")},
        {QStringLiteral("finance"), VelIcone::bank, QStringLiteral("/finance"), QStringLiteral("business")},
        {QStringLiteral("marketing"), VelIcone::campaign, QStringLiteral("/marketing"), QStringLiteral("business")},
        {QStringLiteral("inventory"), VelIcone::inventory, QStringLiteral("/inventory"), QStringLiteral("business")},
        {QStringLiteral("consent"), VelIcone::privacy, QStringLiteral("/consent"), QStringLiteral("business")},
        {QStringLiteral("collaborations"), VelIcone::handshake, QStringLiteral("/collaborations"), QStringLiteral("business"), true},
        {QStringLiteral("agent"), VelIcone::robot, QStringLiteral("/agent"), QStringLiteral("config")},
        {QStringLiteral("support"), VelIcone::supportAgent, QStringLiteral("/support"), QStringLiteral("config")},
        {QStringLiteral("settings"), VelIcone::settings, QStringLiteral("/settings"), QStringLiteral("config")},
    };
    return list;
}

QList<NavItem> vociFiltrate(bool hasCollaborationsNav)
{
    QList<NavItem> out;
    for (const NavItem& item : voci()) {
        if (!item.soloCollaborazioni || hasCollaborationsNav)
            out << item;
    }
    return out;
}

QString labelI18nKey(const QString& key)
{
    static const QStringList known = {
        QStringLiteral("overview"), QStringLiteral("conversations"), QStringLiteral("calendar"),
        QStringLiteral("appointments"), QStringLiteral("artists"), QStringLiteral("design"),
        QStringLiteral("channels"), QStringLiteral("finance"), QStringLiteral("instagram"),
        QStringLiteral("advertising"), QStringLiteral("marketing"), QStringLiteral("inventory"),
        QStringLiteral("consent"), QStringLiteral("collaborations"), QStringLiteral("agent"),
        QStringLiteral("support"), QStringLiteral("settings"), QStringLiteral("menu"),
        QStringLiteral("guest"),
    };
    return QStringLiteral("nav.") + (known.contains(key) ? key : QStringLiteral("overview"));
}

QString nomeGruppo(const QString& group)
{
    if (group == QStringLiteral("studio"))
        return QStringLiteral("nav.nav_group_studio");
    if (group == QStringLiteral("canali"))
        return QStringLiteral("nav.nav_group_channels");
    if (group == QStringLiteral("business"))
        return QStringLiteral("nav.nav_group_business");
    if (group == QStringLiteral("config"))
        return QStringLiteral("nav.nav_group_config");
    return {};
}

namespace {

bool segnaPercorso(const QString& location, const QString& path)
{
    return location == path
        || (path != QStringLiteral("/") && location.startsWith(path + QLatin1Char('/')));
}

} // namespace

int indiceVoceMenu(const QString& location, const QList<NavItem>& items)
{
    for (int i = 0; i < items.size(); ++i) {
        if (segnaPercorso(location, items[i].path))
            return i;
    }
    return -1;
}

int contoDellaVoce(const QString& path, const ContiNavigazione& conti)
{
    const int pending = conti.collaborazioniInAttesa > 0 ? conti.collaborazioniInAttesa : 0;
    if (path == QStringLiteral("/conversations"))
        return conti.daLeggere;
    if (path == QStringLiteral("/appointments"))
        return conti.daChiudere;
    if (path == QStringLiteral("/"))
        return pending;
    if (path == QStringLiteral("/collaborations"))
        return conti.hasCollaborationsNav ? pending : 0;
    if (path == QStringLiteral("/artists"))
        return conti.hasGuestAccess && conti.unifiedPortal ? pending : 0;
    return 0;
}

QString testoConto(int count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString testoContoBreve(int count)
{
    return count >= 10 ? QStringLiteral("9+") : QString::number(count);
}

const QList<PostoInBasso>& postiInBasso()
{
    static const QList<PostoInBasso> list = {
        {QStringLiteral("overview"), VelIcone::dashboard, VelIcone::dashboardFilled, QStringLiteral("/")},
        {QStringLiteral("conversations"), VelIcone::chat, VelIcone::chatFilled, QStringLiteral("/conversations")},
        {QStringLiteral("calendar"), VelIcone::calendarMonth, VelIcone::calendarMonthFilled, QStringLiteral("/calendar")},
        {QStringLiteral("appointments"), VelIcone::eventAvailable, VelIcone::eventAvailableFilled, QStringLiteral("/appointments")},
        {QStringLiteral("menu"), VelIcone::apps, VelIcone::appsFilled, kPercorsoMenu},
    };
    return list;
}

int postoCorrente(const QString& location)
{
    const QList<PostoInBasso>& posti = postiInBasso();
    for (int i = 0; i < kPostoMenu; ++i) {
        if (segnaPercorso(location, posti[i].path))
            return i;
    }
    return kPostoMenu;
}

QString etichettaPosto(const PostoInBasso& posto)
{
    return posto.path == kPercorsoMenu ? QStringLiteral("nav.more") : QStringLiteral("nav.") + posto.key;
}

bool eEditorDiDisegno(const QString& location)
{
    return location == QStringLiteral("/design") || location.startsWith(QStringLiteral("/design/"));
}

bool barraNascosta(const QString& location)
{
    return eEditorDiDisegno(location) || location.startsWith(QStringLiteral("/conversations/"));
}

QList<NavItem> vociDelMenu(const QList<NavItem>& items)
{
    QList<NavItem> out;
    for (const NavItem& item : items) {
        bool inBar = false;
        for (const PostoInBasso& posto : postiInBasso())
            inBar = inBar || posto.path == item.path;
        if (!inBar)
            out << item;
    }
    return out;
}

} // namespace vl
