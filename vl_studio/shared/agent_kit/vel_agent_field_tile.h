#pragma once
// One editable item of an agent section, pressed as a whole to edit it: icon badge, label and
// preview, an optional info mark, the state mark (a trailing control when given, else a green
// check when filled or an amber "to fill in" pill), a red clear mark when filled and clearable,
// and a chevron.

#include <QAbstractButton>

#include <functional>

namespace vl {

class VelThemeLink;

struct VelAgentFieldTileDati {
    QString icon{};
    QString label{};
    bool filled = false;
    bool highlighted = false;
    QString preview{};
    QString info{};
    std::function<void()> onTap{};
    std::function<void()> onClear{}; // none: nothing can be cleared
    QWidget* trailing = nullptr;     // taken
};

class VelAgentFieldTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit VelAgentFieldTile(VelAgentFieldTileDati dati, QWidget* parent = nullptr);

    bool filled() const { return m_filled; }
    bool highlighted() const { return m_highlighted; }
    QRgb frameColour() const;
    QRgb borderColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_filled;
    bool m_highlighted;
    QWidget* m_content;
    VelThemeLink* m_theme;
};

} // namespace vl
