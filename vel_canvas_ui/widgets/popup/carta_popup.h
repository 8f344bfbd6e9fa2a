#pragma once
// The card of every editor pop-up: light fill, thin border, radius 14, a soft shadow; with a
// title, a TestataPopup and a divider above the body.

#include <QPoint>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <optional>

namespace velui {

class TestataPopup;

struct CartaPopupDati {
    QWidget* child = nullptr; // taken by the card
    QString title{};          // empty: no header
    QString icon{};
    std::optional<QRgb> iconColour{};
    std::function<void()> onClose{};
    std::optional<int> width{};
    std::optional<int> maxHeight{};
    // True: the card takes the height it is given and the body expands; false: as high as
    // its content.
    bool fill = false;
    // When given, the header inside drags through them (a missing end is a no-op).
    std::function<void(QPoint)> onDragUpdate{};
    std::function<void()> onDragEnd{};
};

class CartaPopup : public QWidget {
    Q_OBJECT
public:
    explicit CartaPopup(CartaPopupDati dati, QWidget* parent = nullptr);

    QWidget* body() const { return m_body; }
    TestataPopup* header() const { return m_header; }
    bool fills() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_body;
    TestataPopup* m_header = nullptr;
    bool m_fill;
};

} // namespace velui
