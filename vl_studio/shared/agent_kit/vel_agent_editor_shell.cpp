#include "vl_studio/shared/agent_kit/vel_agent_editor_shell.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

VelAgentEditorShell::VelAgentEditorShell(const QString& title, QWidget* content, const QString& icon,
                                         VelAgentEditorShellOpzioni opzioni, QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("vel_agent_editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new VelAgentCornice(VelAgentColore{}, velAgentDa(velBorder), 0, VelAgentCornice::Bordo::sotto, this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 12, 14);
    headerRow->setSpacing(12);
    headerRow->addWidget(new VelAgentBadge(36, 10, velAgentAccento(0.12), icon, 18, velAgentDa(velAccent), header),
                         0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleText = new VelTesto(title, {15, 700}, velTextPrimary, header);
    titleText->setObjectName(QStringLiteral("vel_agent_editor_titolo"));
    titles->addWidget(titleText);
    if (!opzioni.subtitle.isEmpty()) {
        auto* subtitle = new VelTesto(opzioni.subtitle, {11, 400, 0, 1.4}, velTextSecondary, header);
        subtitle->setObjectName(QStringLiteral("vel_agent_editor_sottotitolo"));
        titles->addWidget(subtitle);
    }
    headerRow->addLayout(titles, 1);
    auto* close = new VelAgentTastoIcona(VelIcone::close, 20, velAgentDa(velTextMuted), vl::t("common.close"),
                                         QStringLiteral("vel_agent_editor_chiudi"), header);
    headerRow->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QAbstractButton::clicked, this, [this] { Q_EMIT finito(false); });
    column->addWidget(header);

    m_scroll->setObjectName(QStringLiteral("vel_agent_editor_corpo"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(20, 16, 20, 16);
    if (content)
        bodyColumn->addWidget(content);
    bodyColumn->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(m_scroll, 1);

    if (!opzioni.showSaveButton)
        return;
    m_footer = new VelAgentCornice(velAgentDa(velCard), velAgentDa(velBorder), 0, VelAgentCornice::Bordo::sopra, this);
    m_footer->setObjectName(QStringLiteral("vel_agent_editor_piede"));
    auto* footerRow = new QHBoxLayout(m_footer);
    // A desktop window has no bottom inset to add to the 12.
    footerRow->setContentsMargins(20, 12, 20, 12);
    footerRow->setSpacing(8);
    footerRow->addStretch(1);
    auto* cancel = new VelTastoPillola(VelTastoPillola::Tipo::testo, vl::t("common.cancel"),
                                      QStringLiteral("vel_agent_editor_annulla"), m_footer);
    m_save = new VelTastoPillola(VelTastoPillola::Tipo::pieno,
                                 opzioni.saveLabel.isEmpty() ? vl::t("common.save") : opzioni.saveLabel,
                                 QStringLiteral("vel_agent_editor_salva"), m_footer);
    m_save->setMinimo({112, 40});
    footerRow->addWidget(cancel);
    footerRow->addWidget(m_save);
    connect(cancel, &QAbstractButton::clicked, this, [this] { Q_EMIT finito(false); });
    connect(m_save, &QAbstractButton::clicked, this, [this] { Q_EMIT finito(true); });
    column->addWidget(m_footer);
}

} // namespace vl

#include "moc_vel_agent_editor_shell.cpp"
