#pragma once
// What a page header shows in a given situation, worked out apart from any widget so each
// situation can be checked on its own.

#include "vl_studio/shared/page/vel_page_header_action.h"

#include <QString>

#include <optional>
#include <vector>

namespace vl {

// The header's own settings that decide its arrangement.
struct VelPageHeaderDati {
    QString title;
    std::optional<QString> subtitle;
    QString primaryLabel;
    QString primaryIcon; // empty: the add icon
    std::function<void()> primaryAction;
    QString primaryKey;
    bool primaryIconOnly = false;
    std::vector<VelPageHeaderAction> menuActions;
    std::vector<VelPageHeaderAction> iconActions;
    std::function<void()> onRefresh;
    std::optional<QString> helpText;
    bool subtitleOnPhone = false;
};

// What surrounds the header when it is laid out.
struct VelPageHeaderIntorno {
    bool narrow = false;          // not isWideLayout for the window
    int width = 1000;             // the width the parent gives the header
    bool section = false;         // a section bar encloses the header
    QString sectionTitle;
    bool barOpen = false;         // the docked navigation is open
    bool sectionPills = false;    // the section bar carries pills and their signal
    bool phoneFrame = false;      // a phone frame encloses the header
    std::function<void()> guide;  // the section guide's reopen action, when a guide scope is found
    std::function<void()> tour;   // the guided tour's menu opener, when published
    std::function<void()> help;   // opens the help dialog
    std::function<void()> refreshEntry; // runs the refresh from the menu
};

struct VelPageHeaderPlan {
    bool narrow = false;
    bool own = false;           // the section's own header
    bool frame = false;         // registers with the phone frame
    bool guide = false;         // the guide scope is used
    bool dockedInBar = false;   // title from the subtitle, tail handed to the navigation
    bool compact = false;       // primary button as an icon only
    bool pills = false;         // the section pills under the header row
    bool iconButtons = false;   // icon actions as icon buttons
    bool extra = false;
    bool quickGuideInRow = false;
    std::vector<VelPageHeaderAction> overflow;

    // The overflow entries' keys, in order.
    std::vector<QString> overflowKeys() const;
    // Same arrangement (entries compared by key and label).
    bool sameShape(const VelPageHeaderPlan& other) const;
};

inline constexpr int kPageHeaderCompactWidth = 440;

VelPageHeaderPlan velPageHeaderPlan(const VelPageHeaderDati& dati, const VelPageHeaderIntorno& intorno);

} // namespace vl
