#pragma once
// The column the dashboard lays its entries in, each stretched to the full width. Entries handed
// back on the next setVoci stay (with their state); the others are removed and deleted later,
// so an entry may replace the column from inside one of its own handlers.

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace vl::overview {

class OverviewDimStack : public QWidget {
    Q_OBJECT
public:
    explicit OverviewDimStack(QWidget* parent = nullptr);

    // Takes the entries, in order.
    void setVoci(std::vector<QWidget*> voci);
    const std::vector<QWidget*>& voci() const { return m_voci; }

private:
    QVBoxLayout* m_colonna;
    std::vector<QWidget*> m_voci;
};

} // namespace vl::overview
