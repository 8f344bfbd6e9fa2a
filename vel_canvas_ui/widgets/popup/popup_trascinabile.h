#pragma once
// A pop-up of fixed size standing in a full-size stack (the brush pop-up), dragged by presses
// in its top band (44 px); other presses go to its content. Every such pop-up shares the one
// remembered slot ("pennelli").

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <optional>

namespace velui {

class PopupTrascinabile : public QWidget {
    Q_OBJECT
public:
    // `parent` is the stack it stands in; `child` is taken and fills the pop-up.
    PopupTrascinabile(const QString& id, QPoint initialPosition, QSize size, QWidget* child,
                      QWidget* parent, int headerHeight = 44);
    ~PopupTrascinabile() override;

    std::optional<QPoint> posizione() const { return m_position; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    bool isMine(const QObject* watched) const;

    QPoint m_initial;
    QSize m_size;
    int m_headerHeight;
    std::optional<QPoint> m_position;
    std::optional<QPoint> m_lastGlobal;
    bool m_moved = false;
};

} // namespace velui
