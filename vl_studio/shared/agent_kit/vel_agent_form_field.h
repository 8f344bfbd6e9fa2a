#pragma once
// The kit's compact field: dense, filled, a small muted label and hint, a border that turns to
// the accent while focused. One line (a line edit, maskable for secrets) or several (a plain
// text edit as tall as the given lines).

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace vl {

class VelThemeLink;

struct VelAgentFormFieldOpzioni {
    int maxLines = 1;
    QString hint{};
    bool autofocus = false;
    bool obscureText = false; // one line only
};

class VelAgentFormField : public QWidget {
    Q_OBJECT
public:
    VelAgentFormField(const QString& label, VelAgentFormFieldOpzioni opzioni = {}, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Exactly one of the two exists.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    QWidget* editor() const;

    bool focused() const;
    QRgb borderColour() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QWidget* m_label;
    bool m_autofocus;
    VelThemeLink* m_theme;
};

} // namespace vl
