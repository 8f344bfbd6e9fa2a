#include "vl_studio/features/conversations/studio_chat/studio_chat_composer.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

QString t_composer(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

QToolButton* tasto(const char* nome, const QString& testo, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(testo);
    b->setAccessibleName(testo);
    b->setAutoRaise(true);
    b->setIconSize(QSize(22, 22));
    return b;
}

// The live waveform of a recording: one bar per level sample, newest on the right.
class Onda final : public QWidget {
public:
    explicit Onda(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("studio_chat_onda"));
        setMinimumHeight(36);
    }
    void setLevels(QList<double> levels)
    {
        m_levels = std::move(levels);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colore = QColor::fromRgba(velAccent(this));
        painter.setPen(QColor::fromRgba(velTextSecondary(this)));
        const QString etichetta = S::current().t(QStringLiteral("conversations.recording_in_progress"));
        const int larghezzaTesto = fontMetrics().horizontalAdvance(etichetta) + 16;
        painter.drawText(QRect(0, 0, larghezzaTesto, height()), Qt::AlignVCenter | Qt::AlignLeft, etichetta);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colore);
        const int passo = 5;
        int x = width() - passo;
        for (qsizetype i = m_levels.size() - 1; i >= 0 && x > larghezzaTesto; --i, x -= passo) {
            const double h = 3 + m_levels[i] * (height() - 8);
            painter.drawRoundedRect(QRectF(x, (height() - h) / 2, 3, h), 1.5, 1.5);
        }
    }

private:
    QList<double> m_levels;
};

} // namespace

StudioChatComposer::StudioChatComposer(QString hint, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("studio_chat_composer"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(12, 8, 12, 10);
    colonna->setSpacing(6);

    m_reply = new QWidget(this);
    m_reply->setObjectName(QStringLiteral("studio_chat_risposta"));
    auto* rigaRisposta = new QHBoxLayout(m_reply);
    rigaRisposta->setContentsMargins(8, 4, 4, 4);
    m_replyText = new QLabel(m_reply);
    m_replyText->setObjectName(QStringLiteral("studio_chat_risposta_testo"));
    m_replyClose = tasto("studio_chat_risposta_annulla", t_composer("conversations.cancel_reply"), m_reply);
    rigaRisposta->addWidget(m_replyText, 1);
    rigaRisposta->addWidget(m_replyClose);
    m_reply->hide();
    colonna->addWidget(m_reply);

    auto* riga = new QHBoxLayout;
    riga->setSpacing(4);
    m_attach = tasto("studio_chat_allega", t_composer("conversations.studio_attach_photo"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("studio_chat_campo"));
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(hint);
    m_field->setMinimumHeight(38);
    m_wave = new Onda(this);
    m_wave->hide();
    m_mic = tasto("studio_chat_microfono", t_composer("conversations.studio_voice_note"), this);
    m_send = tasto("studio_chat_invia", t_composer("conversations.studio_send"), this);
    riga->addWidget(m_attach);
    riga->addWidget(m_field, 1);
    riga->addWidget(m_wave, 1);
    riga->addWidget(m_mic);
    riga->addWidget(m_send);
    colonna->addLayout(riga);

    connect(m_field, &QLineEdit::returnPressed, this, &StudioChatComposer::sendRequested);
    connect(m_send, &QToolButton::clicked, this, &StudioChatComposer::sendRequested);
    connect(m_attach, &QToolButton::clicked, this, &StudioChatComposer::attachRequested);
    connect(m_mic, &QToolButton::clicked, this, &StudioChatComposer::microphoneRequested);
    connect(m_replyClose, &QToolButton::clicked, this, &StudioChatComposer::replyCancelled);
    new VelThemeLink(this, [this] { refresh(); });
    refresh();
}

QString StudioChatComposer::text() const
{
    return m_field->text();
}

void StudioChatComposer::setText(const QString& text)
{
    m_field->setText(text);
    m_field->setCursorPosition(text.size());
}

void StudioChatComposer::setSending(bool sending)
{
    m_sending = sending;
    refresh();
}

void StudioChatComposer::setRecording(bool recording, const QList<double>& levels)
{
    m_recording = recording;
    m_levels = levels;
    static_cast<Onda*>(m_wave)->setLevels(levels);
    refresh();
}

void StudioChatComposer::setReplyTarget(const std::optional<nlohmann::ordered_json>& row)
{
    if (!row) {
        m_reply->hide();
        return;
    }
    QString testo = rigaTesto(*row, "content").simplified();
    if (testo.isEmpty())
        testo = rigaTesto(*row, "reply_to_preview").simplified();
    if (testo.size() > 80)
        testo = testo.left(80) + QStringLiteral("…");
    m_replyText->setText(t_composer("conversations.reply_to") + QStringLiteral(" ") + testo);
    m_reply->show();
}

void StudioChatComposer::refresh()
{
    const QColor secondario = QColor::fromRgba(velTextSecondary(this));
    const QColor accento = QColor::fromRgba(velAccent(this));
    m_attach->setIcon(velIcon(VelIcone::image, secondario, 22));
    m_mic->setIcon(velIcon(m_recording ? VelIcone::stopCircle : VelIcone::keyboardVoice,
                           m_recording ? QColor::fromRgba(kVelRosso) : secondario, 22));
    m_send->setIcon(velIcon(VelIcone::send, accento, 22));
    m_replyClose->setIcon(velIcon(VelIcone::close, secondario, 16));
    m_field->setVisible(!m_recording);
    m_wave->setVisible(m_recording);
    m_field->setEnabled(!m_sending);
    m_attach->setEnabled(!m_sending && !m_recording);
    m_send->setEnabled(!m_sending && !m_recording);
    m_mic->setEnabled(!m_sending);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 19px; padding: 0 14px;"
                                          " background: %2; color: %3; }")
                               .arg(QColor::fromRgba(velBorder(this)).name(), QColor::fromRgba(velSurface(this)).name(),
                                    QColor::fromRgba(velTextPrimary(this)).name()));
    m_replyText->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(secondario.name()));
    m_reply->setStyleSheet(QStringLiteral("#studio_chat_risposta { background: %1; border-left: 3px solid %2; border-radius: 8px; }")
                               .arg(QColor::fromRgba(velSurfaceVariant(this)).name(), studioPurple().name()));
}

void StudioChatComposer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velBackground(this)));
}

} // namespace vl::conversations
