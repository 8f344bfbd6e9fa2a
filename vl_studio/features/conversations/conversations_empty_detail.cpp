#include "vl_studio/features/conversations/conversations_empty_detail.h"

#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QGridLayout>
#include <QPainter>

namespace vl::conversations {

ConversationsEmptyDetail::ConversationsEmptyDetail(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("conversations_empty_detail"));
    const S texts = S::current();
    VelStatoVuotoDati dati;
    dati.icona = VelIcone::forum;
    dati.titolo = texts.t(QStringLiteral("conversations.select_conversation"));
    dati.testo = texts.t(QStringLiteral("conversations.select_hint"));
    auto* stato = new VelStatoVuoto(std::move(dati), this);
    stato->setObjectName(QStringLiteral("conversations_empty_detail_state"));
    stato->setMaximumWidth(kLarghezzaMassima);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargine, kMargine, kMargine, kMargine);
    grid->addWidget(stato, 0, 0, Qt::AlignCenter);
    m_theme = new VelThemeLink(this, [this] { update(); });
}

void ConversationsEmptyDetail::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(velSurface(this)));
}

} // namespace vl::conversations
