#pragma once
// Moves a card that somebody else has placed (a layout, a parent) by an offset the user drags
// through the card's header; the offset is kept inside the window and remembered by key for
// the run.

#include <QPoint>
#include <QWidget>

namespace velui {

class SpostaCarta : public QWidget {
    Q_OBJECT
public:
    // Takes `child`; a wrapper of the same key made later starts at the remembered offset.
    SpostaCarta(const QString& key, QWidget* child, QWidget* parent = nullptr);

    QPoint offset() const { return m_offset; }
    QWidget* child() const { return m_child; }

    void trascina(QPoint movement);
    void fineTrascinamento();

protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void apply();

    QString m_key;
    QWidget* m_child;
    QPoint m_offset;
    QPoint m_applied;
    QPoint m_base;
    bool m_applying = false;
};

} // namespace velui
