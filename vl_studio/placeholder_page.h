#pragma once
// The page the application shows until its start-up and shells exist.

#include <QWidget>

namespace vl {

class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(QWidget* parent = nullptr);
};

} // namespace vl
