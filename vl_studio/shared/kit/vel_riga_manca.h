#pragma once
// A row that points out something missing: an amber dot, the text, and an action.

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vl {

class VelThemeLink;

class VelRigaManca : public QWidget {
    Q_OBJECT
public:
    VelRigaManca(const QString& text, const QString& actionLabel, QWidget* parent = nullptr);

    // The action, keyed "vel_riga_manca_tasto".
    QAbstractButton* actionButton() const { return m_action; }
    QLabel* textLabel() const { return m_text; }

Q_SIGNALS:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void themeChanged();

    QLabel* m_text;
    QAbstractButton* m_action;
    VelThemeLink* m_theme;
};

} // namespace vl
