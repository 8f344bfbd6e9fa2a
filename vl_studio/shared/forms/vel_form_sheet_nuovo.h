#pragma once
// The new-look body of a VelFormSheet: a fixed header (the title with the close button, or the
// title field beside it when there is no title), a scrolling list (subtitle, title field when
// there is also a title, the children), and, when the sheet has one, a divider and the save area
// fixed at the foot.

#include <QWidget>

class QScrollArea;

namespace vl {

class VelFormSheet;
class VelThemeLink;

class VelFormSheetNuovo : public QWidget {
    Q_OBJECT
public:
    explicit VelFormSheetNuovo(VelFormSheet* sheet, QWidget* parent = nullptr);

    QWidget* header() const { return m_header; }
    QScrollArea* list() const { return m_list; }
    // Null without a save area.
    QWidget* divider() const { return m_divider; }

private:
    QWidget* m_header;
    QScrollArea* m_list;
    QWidget* m_divider = nullptr;
};

} // namespace vl
