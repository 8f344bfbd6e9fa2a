#pragma once
// A layout that flows its items left to right and wraps them into rows, with fixed gaps
// between items and between rows; its height follows its width. Used by the legends.

#include <QLayout>

#include <vector>

namespace vl::overview {

class PanoramicaFlusso : public QLayout {
public:
    PanoramicaFlusso(int traVoci, int traRighe, QWidget* parent = nullptr);
    ~PanoramicaFlusso() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int disponi(const QRect& rect, bool applica) const;

    std::vector<QLayoutItem*> m_voci;
    int m_traVoci;
    int m_traRighe;
};

} // namespace vl::overview
