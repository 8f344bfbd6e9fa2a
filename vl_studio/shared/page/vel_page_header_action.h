#pragma once
// One action of a page header: an icon button on wide layouts, an entry of the overflow menu
// otherwise. The label is the button's tooltip and the entry's text; the key, when given,
// becomes the object name of the button or entry.

#include <QString>

#include <functional>

namespace vl {

struct VelPageHeaderAction {
    QString icon;
    QString label;
    std::function<void()> onTap;
    QString key;
};

} // namespace vl
