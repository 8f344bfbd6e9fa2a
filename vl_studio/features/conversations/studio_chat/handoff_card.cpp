#include "vl_studio/features/conversations/studio_chat/handoff_card.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"

#include "vl_studio/core/i18n/date_texts.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

QString t_handoff_card(const char* chiave, const S::Params& params = {})
{
    return S::current().t(QString::fromLatin1(chiave), params);
}

QLabel* etichetta(const QString& testo, const QString& stile, QWidget* parent, const char* nome)
{
    auto* label = new QLabel(testo, parent);
    label->setObjectName(QString::fromLatin1(nome));
    label->setWordWrap(true);
    label->setStyleSheet(stile);
    return label;
}

class Scheda final : public QWidget {
public:
    Scheda(QColor bordo, QWidget* parent)
        : QWidget(parent)
        , m_bordo(bordo)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_bordo.isValid() ? m_bordo : QColor::fromRgba(velBorder(this)), 1));
        painter.setBrush(QColor::fromRgba(velCard(this)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QColor m_bordo;
};

} // namespace

HandoffCard::HandoffCard(StudioBubbleDati dati, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
    , m_meta(studioMeta(m_dati.message))
    , m_id(rigaTesto(m_dati.message, "id"))
{
    setObjectName(QStringLiteral("handoff-") + (m_id.isEmpty() ? QString::number(quintptr(&m_dati.message), 16) : m_id));
    const HandoffStatus stato = handoffStatus(m_meta);
    const Json snapshot = handoffSnapshot(m_meta);
    const QString muted = QColor::fromRgba(velTextMuted(this)).name();
    const QString primario = QColor::fromRgba(velTextPrimary(this)).name();
    const QString secondario = QColor::fromRgba(velTextSecondary(this)).name();

    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 4, 0, 4);
    esterno->setSpacing(2);
    if (!m_dati.mine && !m_dati.senderLabel.isEmpty()) {
        esterno->addWidget(etichetta(m_dati.senderLabel,
                                     QStringLiteral("font-size: 12px; font-weight: 600; color: %1;").arg(m_dati.accentColor.name()),
                                     this, "studio_chat_mittente"),
                           0, m_dati.mine ? Qt::AlignRight : Qt::AlignLeft);
    }
    QColor bordo;
    if (stato == HandoffStatus::accepted) {
        bordo = QColor::fromRgba(kVelVerde);
        bordo.setAlphaF(0.40);
    } else if (stato == HandoffStatus::rejected) {
        bordo = QColor::fromRgba(kVelRosso);
        bordo.setAlphaF(0.35);
    }
    m_scheda = new Scheda(bordo, this);
    m_scheda->setMaximumWidth(m_dati.maxWidth);
    m_scheda->setMinimumWidth(std::min(320, m_dati.maxWidth));
    esterno->addWidget(m_scheda, 0, m_dati.mine ? Qt::AlignRight : Qt::AlignLeft);

    auto* colonna = new QVBoxLayout(m_scheda);
    colonna->setContentsMargins(14, 12, 14, 12);
    colonna->setSpacing(6);
    auto* testa = new QHBoxLayout;
    auto* icona = new QLabel(m_scheda);
    icona->setPixmap(velIcon(VelIcone::eventAvailable, m_dati.accentColor, 18));
    testa->addWidget(icona);
    testa->addWidget(etichetta(t_handoff_card("conversations.studio_handoff_title"),
                               QStringLiteral("font-weight: 700; color: %1;").arg(primario), m_scheda, "handoff_titolo"),
                     1);
    const QString ora = studioRowTime(m_dati.message);
    if (!ora.isEmpty())
        testa->addWidget(etichetta(ora, QStringLiteral("font-size: 11px; color: %1;").arg(muted), m_scheda, "handoff_ora"));
    colonna->addLayout(testa);

    const QString cliente = rigaTesto(snapshot, "client_name");
    colonna->addWidget(etichetta(cliente.isEmpty() ? QStringLiteral("—") : cliente,
                                 QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(primario), m_scheda,
                                 "handoff_cliente"));
    const QString giorno = rigaTesto(snapshot, "local_date");
    if (!giorno.isEmpty()) {
        const QString orario = rigaTesto(snapshot, "local_time");
        QString quando = giornoLeggibile(giorno);
        if (!orario.isEmpty())
            quando += QStringLiteral(" · ") + orario;
        colonna->addWidget(etichetta(quando, QStringLiteral("color: %1;").arg(secondario), m_scheda, "handoff_quando"));
    }
    const QString soggetto = rigaTesto(snapshot, "subject").simplified();
    if (!soggetto.isEmpty())
        colonna->addWidget(etichetta(soggetto, QStringLiteral("color: %1;").arg(primario), m_scheda, "handoff_soggetto"));
    const int foto = handoffCount(snapshot, "image_count");
    const int vocali = handoffCount(snapshot, "voice_count");
    if (foto > 0 || vocali > 0) {
        colonna->addWidget(etichetta(t_handoff_card("conversations.studio_handoff_media",
                                       {{QStringLiteral("images"), QString::number(foto)},
                                        {QStringLiteral("voices"), QString::number(vocali)}}),
                                     QStringLiteral("font-size: 12px; color: %1;").arg(secondario), m_scheda, "handoff_media"));
    }
    const Json& snippets = snapshot.is_object() && snapshot.contains("chat_snippets") ? snapshot["chat_snippets"] : Json();
    if (snippets.is_array() && !snippets.empty()) {
        const QString riga = rigaTesto(snippets.front(), "text").simplified();
        if (!riga.isEmpty()) {
            auto* estratto = etichetta(fontMetrics().elidedText(riga, Qt::ElideRight, 2 * (m_dati.maxWidth - 60)),
                                       QStringLiteral("font-size: 12px; font-style: italic; color: %1;").arg(muted),
                                       m_scheda, "handoff_estratto");
            colonna->addWidget(estratto);
        }
    }
    if (stato == HandoffStatus::accepted) {
        colonna->addWidget(etichetta(t_handoff_card("conversations.studio_handoff_accepted"),
                                     QStringLiteral("font-weight: 600; color: %1;").arg(QColor::fromRgba(kVelVerde).name()),
                                     m_scheda, "handoff_stato"));
    } else if (stato == HandoffStatus::rejected) {
        colonna->addWidget(etichetta(t_handoff_card("conversations.studio_handoff_rejected"),
                                     QStringLiteral("font-weight: 600; color: %1;").arg(QColor::fromRgba(kVelRosso).name()),
                                     m_scheda, "handoff_stato"));
    }

    const bool puoRispondere = m_dati.canRespondHandoff && static_cast<bool>(m_dati.onRespondHandoff);
    if (puoRispondere && stato == HandoffStatus::pending) {
        auto* tasti = new QHBoxLayout;
        m_rifiuta = new QPushButton(t_handoff_card("conversations.studio_handoff_decline"), m_scheda);
        m_rifiuta->setObjectName(QStringLiteral("handoff_rifiuta"));
        m_rifiuta->setAccessibleName(t_handoff_card("conversations.studio_handoff_decline"));
        m_rifiuta->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 8px; padding: 7px; background: transparent; }"
                                                " QPushButton:disabled { opacity: 0.5; color: %2; border-color: %2; }")
                                     .arg(QColor::fromRgba(kVelRosso).name(), muted));
        m_accetta = new QPushButton(t_handoff_card("conversations.studio_handoff_accept"), m_scheda);
        m_accetta->setObjectName(QStringLiteral("handoff_accetta"));
        m_accetta->setAccessibleName(t_handoff_card("conversations.studio_handoff_accept"));
        m_accetta->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 7px; font-weight: 600; }"
                                                " QPushButton:disabled { background: %2; }")
                                     .arg(m_dati.accentColor.name(), muted));
        tasti->addWidget(m_rifiuta, 1);
        tasti->addWidget(m_accetta, 1);
        colonna->addLayout(tasti);
        connect(m_rifiuta, &QPushButton::clicked, this, [this] { m_dati.onRespondHandoff(m_id, QStringLiteral("reject")); });
        connect(m_accetta, &QPushButton::clicked, this, [this] { m_dati.onRespondHandoff(m_id, QStringLiteral("accept")); });
    } else if (m_dati.onOpenHandoffPreview && !m_id.isEmpty()) {
        m_anteprima = new QPushButton(t_handoff_card("conversations.studio_handoff_preview"), m_scheda);
        m_anteprima->setObjectName(QStringLiteral("handoff_anteprima"));
        m_anteprima->setAccessibleName(t_handoff_card("conversations.studio_handoff_preview"));
        m_anteprima->setIcon(velIcon(VelIcone::visibility, m_dati.accentColor, 16));
        m_anteprima->setFlat(true);
        m_anteprima->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; padding: 4px 0; }")
                                       .arg(m_dati.accentColor.name()));
        colonna->addWidget(m_anteprima, 0, Qt::AlignLeft);
        connect(m_anteprima, &QPushButton::clicked, this,
                [this] { m_dati.onOpenHandoffPreview(handoffSnapshot(m_meta), m_id); });
    }
    setAccessibleName(t_handoff_card("conversations.studio_handoff_title") + QStringLiteral(": ") + (cliente.isEmpty() ? QStringLiteral("—") : cliente));
}

void HandoffCard::setSending(bool sending)
{
    for (QPushButton* tasto : {m_accetta, m_rifiuta}) {
        if (tasto)
            tasto->setEnabled(!sending);
    }
}

void HandoffCard::paintEvent(QPaintEvent*)
{
}

} // namespace vl::conversations
