#pragma once
// The bar for writing to an agent ("agente_barra_scrittura"): an optional leading button, a
// field of one to three lines and the send button ("agente_invia"), which shows a spinner while
// a message is being sent. Sending (the button or Enter; Shift+Enter breaks the line) reaches
// the callback only while the bar is enabled and not sending.

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace vl {

class VelTastoPillola;
class VelThemeLink;

class BarraScritturaAgente : public QWidget {
    Q_OBJECT
public:
    // Takes `leading` (may be null).
    BarraScritturaAgente(const QString& hint, std::function<void()> onSend, QWidget* leading = nullptr,
                         QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_field; }
    VelTastoPillola* sendButton() const { return m_send; }
    QString text() const;

    void setSending(bool sending);
    bool sending() const { return m_sending; }
    // Not enabled: the field is greyed out and the button disabled.
    void setAbilitata(bool enabled);
    bool abilitata() const { return m_enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void submit();
    void refresh();
    void restyle();

    std::function<void()> m_onSend;
    bool m_sending = false;
    bool m_enabled = true;
    QPlainTextEdit* m_field;
    VelTastoPillola* m_send;
    VelThemeLink* m_theme;
};

} // namespace vl
