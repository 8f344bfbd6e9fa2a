#pragma once
// The navigation entries of the application shell and the rules the desktop sidebar, the phone
// bar and the phone menu share: which entries show, which one is current, their badges.

#include <QList>
#include <QString>

namespace vl {

struct NavItem {
    QString key;
    // Name of the outlined icon in the application's icon set.
    QString icon;
    QString path;
    // Empty for no group.
    QString group;
    // Shown only with the collaborations navigation.
    bool soloCollaborazioni = false;

    bool operator==(const NavItem&) const = default;
};

// Every entry in menu order.
const QList<NavItem>& voci();
// The entries to show: "collaborations" only with the collaborations navigation.
QList<NavItem> vociFiltrate(bool hasCollaborationsNav);

// The text key of an entry's label: "nav." + key for the known keys, else "nav.overview".
QString labelI18nKey(const QString& key);
// The heading text key of a studio group ("studio", "canali", "business", "config"); empty for
// other groups.
QString nomeGruppo(const QString& group);

// The current entry for a matched location (no query): the first whose path equals it, or
// whose path (other than "/") is followed in it by "/"; -1 for none.
int indiceVoceMenu(const QString& location, const QList<NavItem>& items);

// What the badges count.
struct ContiNavigazione {
    int daLeggere = 0;            // unread conversation items
    int daChiudere = 0;           // appointments still to be closed
    int collaborazioniInAttesa = 0; // pending collaboration requests (0 to 99)
    bool hasCollaborationsNav = false;
    bool hasGuestAccess = false;
    bool unifiedPortal = true;
};
int contoDellaVoce(const QString& path, const ContiNavigazione& conti);

// Badge texts: the count below 100, else "99+"; in compact marks below 10, else "9+".
QString testoConto(int count);
QString testoContoBreve(int count);

// The phone's bottom bar: overview, conversations, calendar, appointments and the menu.
struct PostoInBasso {
    QString key;
    QString icon;
    QString iconaPiena;
    QString path;
};
const QList<PostoInBasso>& postiInBasso();
// The menu's marker path: never opened as a location.
inline const QString kPercorsoMenu = QStringLiteral("_menu");
inline constexpr int kPostoMenu = 4;
// The current bar place for a matched location; the menu place when no main place matches.
int postoCorrente(const QString& location);
// The bar's label key ("nav." + key, "nav.more" for the menu).
QString etichettaPosto(const PostoInBasso& posto);
// The bar is hidden on the design editor and on an open conversation.
bool barraNascosta(const QString& location);
bool eEditorDiDisegno(const QString& location);
// The entries of the phone menu: the shown entries that are not bar places, in order.
QList<NavItem> vociDelMenu(const QList<NavItem>& items);

} // namespace vl
