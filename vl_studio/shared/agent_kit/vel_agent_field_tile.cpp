#include "vl_studio/shared/agent_kit/vel_agent_field_tile.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kTileGap = 6; // below each tile

// The amber "to fill in" pill.
class FieldTileMancaPill : public QWidget {
public:
    explicit FieldTileMancaPill(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("vel_agent_campo_manca"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 8, 2);
        row->addWidget(new VelTesto(vl::t("profile.cleared_label"), {10, 600},
                                    VelTesto::Colore([](const VelThemeData&) { return kVelAmbra; }), this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(kVelAmbra, 0.14)));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

VelAgentFieldTile::VelAgentFieldTile(VelAgentFieldTileDati dati, QWidget* parent)
    : QAbstractButton(parent)
    , m_filled(dati.filled)
    , m_highlighted(dati.highlighted)
    , m_content(new QWidget(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_agent_campo"));
    setAccessibleName(dati.label);
    setCursor(Qt::PointingHandCursor);
    const bool highlighted = dati.highlighted;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, kTileGap);
    outer->addWidget(m_content);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(10);

    const VelAgentColore badgeFill = highlighted ? velAgentAccento(0.12) : velAgentDa(velCard);
    const VelAgentColore iconColour = highlighted ? velAgentDa(velAccent) : velAgentDa(velTextSecondary);
    row->addWidget(new VelAgentBadge(30, 8, badgeFill, dati.icon, 15, iconColour, m_content));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = highlighted ? new VelTesto(dati.label, {13, 600}, velAccent, m_content)
                              : new VelTesto(dati.label, {13, 500}, velTextPrimary, m_content);
    label->setObjectName(QStringLiteral("vel_agent_campo_etichetta"));
    texts->addWidget(label);
    if (!dati.preview.isEmpty()) {
        auto* preview = new VelTesto(dati.preview, {11}, velTextMuted, m_content);
        preview->setObjectName(QStringLiteral("vel_agent_campo_anteprima"));
        preview->setMaxLines(2);
        texts->addWidget(preview);
    }
    row->addLayout(texts, 1);

    if (!dati.info.isEmpty()) {
        auto* info = new VelInfoButton(dati.label, dati.info, m_content);
        info->setObjectName(QStringLiteral("vel_agent_campo_info"));
        row->addWidget(info);
    }

    if (dati.trailing) {
        dati.trailing->setParent(m_content);
        row->addWidget(dati.trailing);
    } else if (dati.filled) {
        auto* check = new VelAgentBadge(16, 0, VelAgentColore{}, VelIcone::checkCircle, 16,
                                        [](const VelThemeData&) { return kVelVerde; }, m_content);
        check->setObjectName(QStringLiteral("vel_agent_campo_pieno"));
        row->addWidget(check);
    } else {
        row->addWidget(new FieldTileMancaPill(m_content));
    }

    if (dati.filled && dati.onClear) {
        auto* clear = new VelAgentTastoIcona(VelIcone::close, 14,
                                             [](const VelThemeData&) { return withOpacity(kVelRosso, 0.70); },
                                             QString(), QStringLiteral("vel_agent_campo_svuota"), m_content);
        row->addWidget(clear);
        connect(clear, &QAbstractButton::clicked, this, [onClear = dati.onClear] { onClear(); });
    }

    row->addWidget(new VelAgentBadge(16, 0, VelAgentColore{}, VelIcone::chevronRight, 16, velAgentDa(velTextMuted), m_content));

    if (dati.onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = dati.onTap] { onTap(); });
}

QRgb VelAgentFieldTile::frameColour() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return m_highlighted ? withOpacity(velAccent(theme), 0.08) : velSurfaceVariant(theme);
}

QRgb VelAgentFieldTile::borderColour() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return withOpacity(m_highlighted ? velAccent(theme) : velBorder(theme), 0.40);
}

QSize VelAgentFieldTile::sizeHint() const
{
    return layout()->sizeHint();
}

QSize VelAgentFieldTile::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void VelAgentFieldTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(frameColour()));
    painter.setPen(QPen(QColor::fromRgba(borderColour()), 1));
    painter.drawRoundedRect(QRectF(m_content->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace vl

#include "moc_vel_agent_field_tile.cpp"
