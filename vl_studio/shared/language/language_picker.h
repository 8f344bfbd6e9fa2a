#pragma once
// A small button showing the interface language as its two-letter code; it opens a menu of
// the six languages with their flags and hands the chosen code to the caller, who passes it
// to LocaleNotifier::setLocale.
//
//   auto* picker = new LanguagePicker(container.read(localeProvider));
//   connect(picker, &LanguagePicker::selected, this, [&](const QString& code) { ... });

#include <QAbstractButton>
#include <QPointer>

namespace vl {

class VelThemeLink;

class LanguagePicker : public QAbstractButton {
    Q_OBJECT
public:
    explicit LanguagePicker(const QString& lingua, QWidget* parent = nullptr);

    void setLingua(const QString& lingua);
    QString lingua() const { return m_lingua; }

    // The flag shown beside a language code; empty for a code outside the six.
    static QString bandiera(const QString& code);

    // The open menu, or nullptr.
    QWidget* menu() const { return m_menu; }
    void openMenu();

    QSize sizeHint() const override;

Q_SIGNALS:
    // A language was chosen from the menu (even the current one), in lower case.
    void selected(const QString& code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_lingua;
    QPointer<QWidget> m_menu;
    VelThemeLink* m_theme;
};

} // namespace vl
