#pragma once
// A carrier of drag callbacks attached to a widget: a header below it (TestataPopup) drags
// whatever put it there (a card, a movable pop-up, a SpostaCarta) without knowing which.

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace velui {

class Trascinamento : public QObject {
    Q_OBJECT
public:
    using Aggiorna = std::function<void(QPoint movimento)>;
    using Fine = std::function<void()>;

    // Puts the callbacks on `owner` (replacing earlier ones); a missing end is a no-op.
    static Trascinamento* installa(QWidget* owner, Aggiorna aggiorna, Fine fine);
    // The carrier of `widget` or of its nearest ancestor, or null.
    static Trascinamento* di(const QWidget* widget);

    void aggiorna(QPoint movimento) const;
    void fine() const;

private:
    explicit Trascinamento(QWidget* owner);

    Aggiorna m_aggiorna;
    Fine m_fine;
};

} // namespace velui
