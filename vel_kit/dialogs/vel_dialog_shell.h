#pragma once
// The one frame of every dialog: a title row, an optional message and content that scroll
// when too tall, and a right-aligned, wrapping row of actions. It is a centred dialog of its
// own (card colour, radius 20) or, inside a panel, just the column.

#include <QList>
#include <QScrollArea>
#include <QWidget>

namespace vl {

class VelThemeLink;
class VelTastoChiudi;

struct VelDialogShellDati {
    QString title{};
    QString message{};
    QWidget* content = nullptr; // taken by the shell
    QString icon{};               // classic look only; an outlined chat bubble when empty
    QList<QWidget*> actions{};    // taken by the shell
    int maxWidth = 360;
    bool inPanel = false;
    bool closeButton = false;
};

// A scroll area as tall as its content (up to what its parent allows), so a short body takes
// no more room than it needs and a long one scrolls.
class VelCorpoScorrevole : public QScrollArea {
    Q_OBJECT
public:
    explicit VelCorpoScorrevole(QWidget* body, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
};

// Right-aligned buttons that wrap onto further lines: 4 px apart, lines 6 px apart.
class VelRigaAzioni : public QWidget {
    Q_OBJECT
public:
    explicit VelRigaAzioni(const QList<QWidget*>& actions, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> m_actions{};
};

class VelDialogShell : public QWidget {
    Q_OBJECT
public:
    explicit VelDialogShell(VelDialogShellDati dati, QWidget* parent = nullptr);

    bool isInPanel() const { return m_inPanel; }
    // Parts as shown for the current look (for callers and tests).
    bool showsIcon() const;
    bool showsCloseButton() const;
    bool hasBody() const { return m_body != nullptr; }
    bool hasActions() const { return m_actions != nullptr; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();

    QString m_iconName{};
    int m_maxWidth;
    bool m_inPanel;
    bool m_closeFlag;
    QWidget* m_iconLabel;
    QWidget* m_title;
    VelTastoChiudi* m_close;
    QWidget* m_message = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_divider = nullptr;
    VelRigaAzioni* m_actions = nullptr;
    VelThemeLink* m_theme;
};

} // namespace vl
