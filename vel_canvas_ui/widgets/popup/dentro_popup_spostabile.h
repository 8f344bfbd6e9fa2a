#pragma once
// The wrapper around a movable pop-up's content, through which the content learns where it
// is shown.

#include <QWidget>

namespace velui {

class DentroPopupSpostabile : public QWidget {
    Q_OBJECT
public:
    explicit DentroPopupSpostabile(QWidget* parent = nullptr);

    // Takes `content` and lays it out to fill the wrapper.
    void setContent(QWidget* content);

    // Whether `widget` lies inside a movable pop-up.
    static bool di(const QWidget* widget);
};

} // namespace velui
