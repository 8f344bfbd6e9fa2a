#pragma once
// A wrapper that registers the area its card covers for as long as it exists (ZoneCoperte).

#include <QWidget>

namespace velui {

class ZonaCoperta : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (may be null and set later) and lays it out to fill the zone.
    explicit ZonaCoperta(QWidget* child = nullptr, QWidget* parent = nullptr);
    ~ZonaCoperta() override;

    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }

private:
    QWidget* m_child = nullptr;
};

} // namespace velui
