#pragma once
// An info mark that shows its message as a tooltip and, when pressed, opens the kit's
// information dialog with its title and message.

#include <QAbstractButton>

#include <functional>

namespace vl {

class VelThemeLink;

class VelInfoButton : public QAbstractButton {
    Q_OBJECT
public:
    VelInfoButton(const QString& title, const QString& message, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }

    // How the information dialog opens (the dialogs install it at start-up): the button, the
    // title and the message. Without one, pressing only logs.
    using ApriInfo = std::function<void(QWidget* from, const QString& title, const QString& message)>;
    static void setApriInfo(ApriInfo opener);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();

    QString m_title;
    QString m_message;
    VelThemeLink* m_theme;
};

} // namespace vl
