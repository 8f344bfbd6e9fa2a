#pragma once
// Plain list rows in the style of a system settings page, grouped under small captions: the
// channel pages and the settings sections build their lists from these. Kept in namespace
// vl::canali: the calendar has an unrelated record of the same name.

#include <QWidget>

#include <vector>

namespace vl {
class VelTesto;
}

namespace vl::canali {

// A caption (13, muted, 4 below) over the rows of one group, each stretched to the full width;
// 24 above it, or 8 for the first block of a page.
class CanaliBlocco : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSopra = 24;
    static constexpr int kSopraPrimo = 8;

    // Takes the rows.
    CanaliBlocco(const QString& caption, bool first, std::vector<QWidget*> rows, QWidget* parent = nullptr);

    VelTesto* caption() const { return m_caption; }
    const std::vector<QWidget*>& rows() const { return m_rows; }

private:
    VelTesto* m_caption;
    std::vector<QWidget*> m_rows;
};

} // namespace vl::canali
