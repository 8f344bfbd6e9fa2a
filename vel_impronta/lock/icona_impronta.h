#pragma once
// A small fingerprint glyph drawn with the widget's text colour, so the package needs no
// icon theme.

#include <QWidget>

namespace velimp {

class IconaImpronta final : public QWidget {
public:
    explicit IconaImpronta(int lato = 24, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lato;
};

} // namespace velimp
