#pragma once
// The studio's line icons: SVG files drawn in black under the asset folder's "icons/", tinted
// at load and cached per name, colour, size and pixel ratio.
//
//   label->setPixmap(velIcon(VelIcone::info, velTextMuted(this), 17));

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace vl {

// Names of every icon the code asks for; each is a file "<name>.svg".
namespace VelIcone {
inline const QString dashboard = QStringLiteral("dashboard");
inline const QString chat = QStringLiteral("chat");
inline const QString calendarMonth = QStringLiteral("calendar_month");
inline const QString eventAvailable = QStringLiteral("event_available");
inline const QString group = QStringLiteral("group");
inline const QString brush = QStringLiteral("brush");
inline const QString hub = QStringLiteral("hub");
inline const QString bank = QStringLiteral("bank");
inline const QString campaign = QStringLiteral("campaign");
inline const QString inventory = QStringLiteral("inventory");
inline const QString privacy = QStringLiteral("privacy");
inline const QString handshake = QStringLiteral("handshake");
inline const QString robot = QStringLiteral("robot");
inline const QString supportAgent = QStringLiteral("support_agent");
inline const QString settings = QStringLiteral("settings");
inline const QString hourglass = QStringLiteral("hourglass");
inline const QString apps = QStringLiteral("apps");
inline const QString chevronLeft = QStringLiteral("chevron_left");
inline const QString chevronRight = QStringLiteral("chevron_right");
inline const QString arrowBack = QStringLiteral("arrow_back");
inline const QString language = QStringLiteral("language");
inline const QString info = QStringLiteral("info");
// The studio chat: search and its closing, sending, a photo, a voice note and its stop.
inline const QString search = QStringLiteral("search");
inline const QString searchOff = QStringLiteral("search_off");
inline const QString send = QStringLiteral("send");
inline const QString image = QStringLiteral("image");
inline const QString keyboardVoice = QStringLiteral("keyboard_voice");
inline const QString stopCircle = QStringLiteral("stop_circle");
// Filled forms of the phone bar's places, shown when the place is current.
inline const QString dashboardFilled = QStringLiteral("dashboard_filled");
inline const QString chatFilled = QStringLiteral("chat_filled");
inline const QString calendarMonthFilled = QStringLiteral("calendar_month_filled");
inline const QString eventAvailableFilled = QStringLiteral("event_available_filled");
inline const QString appsFilled = QStringLiteral("apps_filled");
inline const QString close = QStringLiteral("close");
inline const QString warning = QStringLiteral("warning");
inline const QString checkCircle = QStringLiteral("check_circle");
inline const QString lightbulb = QStringLiteral("lightbulb");
inline const QString edit = QStringLiteral("edit");
inline const QString chatBubble = QStringLiteral("chat_bubble");
inline const QString cloudOff = QStringLiteral("cloud_off");
inline const QString linkOff = QStringLiteral("link_off");
inline const QString lock = QStringLiteral("lock");
inline const QString errorOutline = QStringLiteral("error_outline");
inline const QString check = QStringLiteral("check");
inline const QString add = QStringLiteral("add");
inline const QString arrowForward = QStringLiteral("arrow_forward");
inline const QString bugReport = QStringLiteral("bug_report");
inline const QString helpOutline = QStringLiteral("help_outline");
inline const QString moreHoriz = QStringLiteral("more_horiz");
inline const QString playCircle = QStringLiteral("play_circle");
inline const QString refresh = QStringLiteral("refresh");
inline const QString shield = QStringLiteral("shield");
// The studio location switcher: its chip, the primary location, the other locations.
inline const QString storefront = QStringLiteral("storefront");
inline const QString homeWork = QStringLiteral("home_work");
inline const QString store = QStringLiteral("store");
inline const QString arrowDropDown = QStringLiteral("arrow_drop_down");
inline const QString checkCircleFilled = QStringLiteral("check_circle_filled");
// The eye of a password field: show the text, hide it again.
inline const QString visibility = QStringLiteral("visibility");
inline const QString visibilityOff = QStringLiteral("visibility_off");
// The invoice data item of the before-work checklist.
inline const QString receipt = QStringLiteral("receipt");
// WhatsApp calls: place, answer and hang up, the microphone and the speaker, and the
// directions of a call row (missed, placed, received).
inline const QString call = QStringLiteral("call");
inline const QString callEnd = QStringLiteral("call_end");
inline const QString mic = QStringLiteral("mic");
inline const QString micOff = QStringLiteral("mic_off");
inline const QString volumeUp = QStringLiteral("volume_up");
inline const QString volumeDown = QStringLiteral("volume_down");
inline const QString callMissed = QStringLiteral("call_missed");
inline const QString callMade = QStringLiteral("call_made");
inline const QString callReceived = QStringLiteral("call_received");
// A person (an artist picker) and the swap of one for another.
inline const QString person = QStringLiteral("person");
inline const QString swapHoriz = QStringLiteral("swap_horiz");
// The conversations: the composer's emoji button and the empty detail pane.
inline const QString mood = QStringLiteral("mood");
inline const QString forum = QStringLiteral("forum");

const QStringList& all();
} // namespace VelIcone

// The folder holding the icon files; the application sets it to its assets' "icons" at
// start-up (default: "data/assets/icons" beside the program). Clears the cache.
void setVelIconFolder(const QString& folder);
QString velIconFolder();

// The icon `name` tinted with `colour`, `size` logical pixels square, at the application's
// pixel ratio. A missing or unreadable file gives a null pixmap (logged once per name).
QPixmap velIcon(const QString& name, const QColor& colour, int size);

} // namespace vl
