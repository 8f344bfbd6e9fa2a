#include "vl_studio/features/conversations/segno_dal_sito.h"

#include "vl_studio/shared/text/vel_testo.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vl::conversations {

namespace {
constexpr int kGlobo = 14;
}

SegnoDalSito::SegnoDalSito(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("segno_dal_sito"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_globe = new QLabel(this);
    m_globe->setFixedSize(kGlobo, kGlobo);
    row->addWidget(m_globe, 0, Qt::AlignVCenter);
    row->addWidget(new VelTesto(S::current().t(QStringLiteral("testi.sd_dal_sito")), {12, 500}, velTextSecondary, this),
                   0, Qt::AlignVCenter);
    m_theme = new VelThemeLink(
        this, [this] { m_globe->setPixmap(velIcon(VelIcone::language, QColor::fromRgba(velTextSecondary(this)), kGlobo)); });
    m_globe->setPixmap(velIcon(VelIcone::language, QColor::fromRgba(velTextSecondary(this)), kGlobo));
}

} // namespace vl::conversations
