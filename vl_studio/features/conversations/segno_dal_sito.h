#pragma once
// The small mark of the thread header's booking strip telling the staff that the client came
// from the studio's website: a globe and "from the website", as narrow as its content.

#include <QWidget>

class QLabel;

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class SegnoDalSito final : public QWidget {
    Q_OBJECT
public:
    explicit SegnoDalSito(QWidget* parent = nullptr);

private:
    QLabel* m_globe;
    VelThemeLink* m_theme;
};

} // namespace vl::conversations
