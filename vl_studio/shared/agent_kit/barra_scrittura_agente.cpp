#include "vl_studio/shared/agent_kit/barra_scrittura_agente.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>

namespace vl {

namespace {

constexpr int kBarraMaxRighe = 3;
constexpr double kBarraTesto = 13;

} // namespace

BarraScritturaAgente::BarraScritturaAgente(const QString& hint, std::function<void()> onSend, QWidget* leading,
                                           QWidget* parent)
    : QWidget(parent)
    , m_onSend(std::move(onSend))
    , m_field(new QPlainTextEdit(this))
    , m_send(new VelTastoPillola(VelTastoPillola::Tipo::pieno, vl::t("finance.ads_agent_send"),
                                 QStringLiteral("agente_invia"), this))
    , m_theme(new VelThemeLink(this, [this] { restyle(); }))
{
    setObjectName(QStringLiteral("agente_barra_scrittura"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (leading) {
        leading->setParent(this);
        row->addWidget(leading, 0, Qt::AlignBottom);
    }
    m_field->setObjectName(QStringLiteral("agente_barra_campo"));
    m_field->setPlaceholderText(hint);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setTabChangesFocus(true);
    m_field->setAccessibleName(hint);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_send->setRaggio(10);
    m_send->setMinimo({0, 40});
    row->addWidget(m_send, 0, Qt::AlignBottom);

    // The field grows with its text up to three lines.
    connect(m_field->document(), &QTextDocument::contentsChanged, this, &BarraScritturaAgente::restyle);
    connect(m_send, &QAbstractButton::clicked, this, &BarraScritturaAgente::submit);
    restyle();
    refresh();
}

QString BarraScritturaAgente::text() const
{
    return m_field->toPlainText();
}

void BarraScritturaAgente::setSending(bool sending)
{
    m_sending = sending;
    refresh();
}

void BarraScritturaAgente::setAbilitata(bool enabled)
{
    m_enabled = enabled;
    refresh();
}

void BarraScritturaAgente::submit()
{
    if (!m_enabled || m_sending || !m_onSend)
        return;
    m_onSend();
}

void BarraScritturaAgente::refresh()
{
    m_field->setEnabled(m_enabled);
    m_send->setBusy(m_sending, 16);
    m_send->setEnabled(m_enabled && !m_sending);
    restyle();
}

void BarraScritturaAgente::restyle()
{
    const VelTheme* scope = m_theme->theme();
    const VelThemeData& theme = scope->data();
    m_field->setFont(scope->font(kBarraTesto));
    QPalette palette = m_field->palette();
    const QColor fill = QColor::fromRgba(withOpacity(velSurface(theme), 0.5));
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Text, QColor::fromRgba(velTextPrimary(theme)));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(velTextMuted(theme)));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(withOpacity(velTextPrimary(theme), 0.38)));
    m_field->setPalette(palette);
    const QFontMetrics metrics(m_field->font());
    const int lines = std::clamp(static_cast<int>(m_field->document()->lineCount()), 1, kBarraMaxRighe);
    const int margin = 2 * static_cast<int>(m_field->document()->documentMargin()) + 8;
    m_field->setFixedHeight(std::max(40, metrics.lineSpacing() * lines + margin));
}

bool BarraScritturaAgente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            submit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vl

#include "moc_barra_scrittura_agente.cpp"
