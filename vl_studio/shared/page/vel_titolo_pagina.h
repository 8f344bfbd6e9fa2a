#pragma once
// The page header's title, in its two forms:
//   - wide: one line at 28 (the subtitle may follow after "  ·  " at 16 in the secondary
//     colour), cut with an ellipsis;
//   - narrow: the title at a size from 28 (t = 0) to 16 (t = 1), scaled down (never up) to fit,
//     gliding from the left towards the centre as t grows.

#include <QWidget>

namespace vl {

class VelThemeLink;

class VelTitoloPagina : public QWidget {
    Q_OBJECT
public:
    VelTitoloPagina(const QString& title, const QString& suffix, bool narrow, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString suffix() const { return m_suffix; }
    bool isNarrow() const { return m_narrow; }
    void setT(double t);
    double t() const { return m_t; }
    // The title's font size as drawn now (narrow: after fitting).
    double drawnSize() const;
    // The left edge of the title text as drawn now.
    double textLeft() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont(double size) const;
    double naturalSize() const;

    QString m_title;
    QString m_suffix;
    bool m_narrow;
    double m_t = 0;
    VelThemeLink* m_theme;
};

} // namespace vl
