#pragma once
// The rows of a form sheet: a labelled row around any content, a tappable row showing a value
// with a chevron, a row with a borderless text field, and a muted note. Every row follows the
// look in force (classic or new) and the text scale: the label box widens with larger text.
//
//   group->addRow(velFormTapRow(VelIcone::calendarMonth, tr("Day"), dayText));
//   auto* name = velFormFieldRow(VelIcone::edit, tr("Name"), {.hintText = tr("Studio name")});
//   QString typed = name->text();

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace vl {

class VelTesto;
class VelThemeLink;

inline constexpr int kVelFormLabelWidth = 76;
inline constexpr int kVelFormLabelWidthNuovo = 88;

struct VelFormRowOpzioni {
    int labelWidth = kVelFormLabelWidth;
    QMargins padding{14, 1, 14, 1};
    QWidget* trailing = nullptr; // taken
};

// Icon (16 px classic, 18 new; muted), 12 px, the label in a box of the label width (secondary
// colour, 13 px classic, 15 new), the content taking the rest, then 4 px and the trailing part.
class VelFormRiga : public QWidget {
    Q_OBJECT
public:
    VelFormRiga(const QString& icon, const QString& label, QWidget* content, VelFormRowOpzioni opzioni = {},
                QWidget* parent = nullptr);

    QString label() const;
    QWidget* content() const { return m_content; }
    QWidget* trailing() const { return m_trailing; }
    VelTesto* labelText() const { return m_label; }
    QLabel* iconLabel() const { return m_icon; }
    // The width of the label box in force: 76 becomes 88 in the new look; any width grows with
    // a text scale above 1 so the label is never cut.
    int labelBoxWidth() const;
    bool nuovo() const;

protected:
    virtual void refresh();
    VelThemeLink* link() const { return m_theme; }

private:
    QString m_iconName;
    int m_labelWidth;
    QMargins m_padding;
    QLabel* m_icon;
    VelTesto* m_label;
    QWidget* m_content;
    QWidget* m_trailing;
    VelThemeLink* m_theme;
};

// A whole row that reacts to a tap (and to Enter or Space when focused): value right-aligned in
// medium weight, a right chevron after it; 8 px (classic) or 12 px (new) above and below.
class VelFormTapRiga : public VelFormRiga {
    Q_OBJECT
public:
    VelFormTapRiga(const QString& icon, const QString& label, const QString& value, std::function<void()> onTap,
                   int labelWidth = kVelFormLabelWidth, std::optional<QRgb> valueColor = std::nullopt,
                   QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    VelTesto* valueText() const { return m_value; }

Q_SIGNALS:
    void tapped();

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    VelTesto* m_value;
    QLabel* m_chevron;
    std::optional<QRgb> m_valueColor;
    std::function<void()> m_onTap;
    bool m_pressed = false;
    bool m_hover = false;
};

struct VelFormFieldOpzioni {
    QString hintText{};
    Qt::InputMethodHints keyboardType = Qt::ImhNone;
    int labelWidth = kVelFormLabelWidth;
    // Visible lines; more than one gives a multi-line field.
    std::optional<int> maxLines{};
    // The error text for a value, empty when it is fine; run by VelFormSheet::valida.
    std::function<QString(const QString&)> validator{};
};

// A row whose content is a borderless, dense text field (unfilled in the new look).
class VelFormCampoRiga : public VelFormRiga {
    Q_OBJECT
public:
    VelFormCampoRiga(const QString& icon, const QString& label, VelFormFieldOpzioni opzioni = {},
                     QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // One of the two is set: the single-line field, or the multi-line one.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    // Runs the validator: shows its error under the row and returns whether the value is fine.
    bool valida();
    QString errore() const { return m_errore; }

protected:
    void refresh() override;

private:
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    int m_lines;
    std::function<QString(const QString&)> m_validator;
    QString m_errore;
    VelTesto* m_errorText;
};

// A muted note (11.5 px classic, 13 new, line height 1.35), 42 px in from the left, 14 from the
// right, 8 px below.
class VelFormNota : public QWidget {
    Q_OBJECT
public:
    explicit VelFormNota(const QString& text, QWidget* parent = nullptr);
    VelTesto* textLabel() const { return m_text; }

private:
    VelTesto* m_text;
    VelThemeLink* m_theme;
};

VelFormRiga* velFormRow(const QString& icon, const QString& label, QWidget* content, VelFormRowOpzioni opzioni = {});
VelFormTapRiga* velFormTapRow(const QString& icon, const QString& label, std::function<void()> onTap,
                              const QString& value, int labelWidth = kVelFormLabelWidth,
                              std::optional<QRgb> valueColor = std::nullopt);
VelFormCampoRiga* velFormFieldRow(const QString& icon, const QString& label, VelFormFieldOpzioni opzioni = {});
VelFormNota* velFormNote(const QString& text);

// The editable heading of a sheet: borderless, no inner space, 18 px (classic) or 17 px (new)
// semibold in the primary colour; it takes the focus when first shown.
class VelFormTitleField : public QLineEdit {
    Q_OBJECT
public:
    explicit VelFormTitleField(const QString& hint, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    bool m_focused = false;
    VelThemeLink* m_theme;
};

} // namespace vl
