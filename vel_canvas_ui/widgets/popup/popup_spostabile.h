#pragma once
// The movable pop-up of the design editor: a card placed beside the control that opened it,
// dragged by its header, kept 8 px inside the overlay that holds it, and reopened where it was
// left for the same key within the run. Built only by mostraPopupSpostabile.
//
// Positions are top-left corners in the coordinates of the overlay (the window's root).

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace velui {

class CartaPopup;
class ZonaCoperta;

struct PopupSpostabileDati {
    QString key{};
    QString title{};
    QString icon{};
    // Builds the body; its argument is the parent it will live in (inside the marker).
    std::function<QWidget*(QWidget*)> contenuto{};
    QPointer<QWidget> ancora{};
    int width = 280;
    std::optional<int> altezzaMassima{};
    // The header's close button and Back or Escape.
    std::function<void()> onClose{};
    // When the pop-up goes away, however that happens.
    std::function<void()> onDispose{};
};

class PopupSpostabile : public QWidget {
    Q_OBJECT
public:
    // `overlay` holds the pop-up; `context` is where the back controller is looked up.
    PopupSpostabile(QWidget* overlay, const QObject* context, PopupSpostabileDati dati);
    ~PopupSpostabile() override;

    // To the anchor's left (or centred without one), then kept inside.
    static QPoint posizioneIniziale(QSize screen, const std::optional<QRect>& anchor, int height, int width);
    // `position` kept 8 px inside `screen`; an axis too small sticks to the 8 px margin.
    static QPoint dentro(QPoint position, QSize size, QSize screen);
    // The single slot shared by every PopupTrascinabile.
    static QPoint ricordaPosizione(QPoint position);
    static std::optional<QPoint> posizioneRicordata();

    QString key() const { return m_key; }
    std::optional<QPoint> posizione() const { return m_position; }
    CartaPopup* carta() const { return m_card; }
    bool hasBackRegistration() const { return bool(m_unregisterBack); }

    // Takes the pop-up off screen now and deletes it later (it may be inside its own click).
    void dismiss();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize screenSize() const;
    QSize misura() const;
    std::optional<QRect> rettangoloAncora() const;
    void relayout();
    void onDragUpdate(QPoint movement);
    void onDragEnd();
    void unregisterBack();

    QString m_key;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_ancora;
    int m_width;
    std::optional<int> m_altezzaMassima;
    std::function<void()> m_onDispose;
    std::function<void()> m_unregisterBack;
    std::optional<QPoint> m_position;
    ZonaCoperta* m_zona;
    CartaPopup* m_card;
    bool m_dismissed = false;
};

} // namespace velui
