#pragma once
// The sub-pages of a section as a row of pills, for phones: one pill per leaf item (groups
// give their children's pills), the selected one filled dark. The row scrolls sideways and
// keeps the selected pill fully in view.

#include "vl_studio/shared/page/vel_barra_di_sezione.h"

#include <QAbstractButton>
#include <QScrollArea>

class QHBoxLayout;
class QVariantAnimation;

namespace vl {

class VelThemeLink;

// The leaves of `items`, in order, at any depth.
std::vector<VelSideNavItem> velFoglie(const std::vector<VelSideNavItem>& items);

class VelPillola : public QAbstractButton {
    Q_OBJECT
public:
    VelPillola(const VelSideNavItem& item, bool selected, QWidget* parent = nullptr);

    const VelSideNavItem& item() const { return m_item; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QRgb fillColor() const;
    QRgb labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QFont labelFont() const;
    QFont countFont() const;

    VelSideNavItem m_item;
    bool m_selected;
    double m_mix; // 1: selected look
    QVariantAnimation* m_animation;
    VelThemeLink* m_theme;
};

class VelPilloleSezione : public QScrollArea {
    Q_OBJECT
public:
    // `inset`: space at both ends of the row (16 in the phone arrangement, 0 in a header).
    VelPilloleSezione(VelPilloleDati dati, int inset, QWidget* parent = nullptr);

    void setSelectedId(const QString& id);
    QString selectedId() const { return m_dati.selectedId; }
    int inset() const { return m_inset; }
    QList<VelPillola*> pillole() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void mostraIntera(VelPillola* pill, int durationMs);

    VelPilloleDati m_dati;
    int m_inset;
    QWidget* m_row;
    QVariantAnimation* m_scroll;
};

} // namespace vl
