#pragma once
// The two basic surfaces: a card around one row of content, and a column of bounded width.

#include <QWidget>

namespace vl {

class VelThemeLink;

// Full available width, 16 of padding, filled with the card colour, radius 12, a 1-wide
// border in the border colour at 55 % opacity.
class VelCard : public QWidget {
    Q_OBJECT
public:
    explicit VelCard(QWidget* child = nullptr, QWidget* parent = nullptr);

    static constexpr int kPadding = 16;
    static constexpr double kRadius = 12;
    static constexpr double kBorderOpacity = 0.55;

    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child = nullptr;
    VelThemeLink* m_theme;
};

// Places its child at the top left and limits the child's width (840 in every use).
class VelContent : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 840;

    explicit VelContent(QWidget* child = nullptr, int maxWidth = kMaxWidth, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child = nullptr;
    int m_maxWidth;
};

} // namespace vl
