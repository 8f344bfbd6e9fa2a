#pragma once
// A group of form rows on a card (card colour, radius 10, a 1 px outline in the border colour at
// 70 %), 16 px from the sheet's sides, with a 1 px divider between consecutive rows (the border
// colour at 50 %, starting 42 px from the left in the classic look and 44 in the new one).

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace vl {

class VelThemeLink;

class VelFormGroup : public QWidget {
    Q_OBJECT
public:
    explicit VelFormGroup(const QList<QWidget*>& children = {}, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    QList<QWidget*> rows() const { return m_rows; }
    // The rectangle of the card, and where the dividers start from its left edge.
    QRect cardRect() const;
    int dividerIndent() const;
    // The dividers as painted, in this widget's coordinates.
    QList<QRect> dividers() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> m_rows;
    QVBoxLayout* m_column;
    VelThemeLink* m_theme;
};

} // namespace vl
