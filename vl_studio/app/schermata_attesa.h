#pragma once
// What the window shows while the session starts: a turning indicator on a dark background,
// whatever the theme setting.

#include <QWidget>

namespace vl {

class VelSpinnerClock;

class SchermataAttesa : public QWidget {
    Q_OBJECT

public:
    explicit SchermataAttesa(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelSpinnerClock* m_clock;
};

} // namespace vl
