#pragma once
// The bottom of a studio thread: the preview of the row being replied to, then the text field
// with the photo, microphone and send buttons. While a voice note records, a moving waveform
// with "recording" stands in for the field and the microphone shows a stop sign. While the
// panel sends, every action is disabled.

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vl::conversations {

class StudioChatComposer final : public QWidget {
    Q_OBJECT
public:
    StudioChatComposer(QString hint, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* field() const { return m_field; }

    void setSending(bool sending);
    void setRecording(bool recording, const QList<double>& levels);
    void setReplyTarget(const std::optional<nlohmann::ordered_json>& row);

Q_SIGNALS:
    void sendRequested();
    void attachRequested();
    void microphoneRequested();
    void replyCancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QWidget* m_reply;
    QLabel* m_replyText;
    QToolButton* m_replyClose;
    QLineEdit* m_field;
    QWidget* m_wave;
    QToolButton* m_attach;
    QToolButton* m_mic;
    QToolButton* m_send;
    bool m_sending = false;
    bool m_recording = false;
    QList<double> m_levels;
};

} // namespace vl::conversations
