#include "vl_studio/shared/agent_kit/vel_agent_popup_subpage.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vl {

VelAgentPopupSubpage::VelAgentPopupSubpage(const QString& title, const QString& icon, QWidget* content,
                                           std::function<void()> onBack, Salva onSave,
                                           VelAgentPopupSubpageOpzioni opzioni, QWidget* parent)
    : QWidget(parent)
    , m_onBack(std::move(onBack))
    , m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("vel_agent_subpage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new VelAgentCornice(VelAgentColore{}, velAgentDa(velBorder), 0, VelAgentCornice::Bordo::sotto, this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 10, 16, 10);
    headerRow->setSpacing(10);
    m_back = new VelAgentTastoIcona(VelIcone::arrowBack, 20, velAgentDa(velTextPrimary), vl::t("common.back"),
                                    QStringLiteral("vel_agent_subpage_indietro"), header);
    headerRow->addWidget(m_back);
    headerRow->addWidget(new VelAgentBadge(34, 10, velAgentAccento(0.12), icon, 17, velAgentDa(velAccent), header));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new VelTesto(title, {14, 700, 0, 1.25}, velTextPrimary, header));
    if (!opzioni.subtitle.isEmpty())
        titles->addWidget(new VelTesto(opzioni.subtitle, {11}, velTextSecondary, header));
    headerRow->addLayout(titles, 1);
    column->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 14, 16, 14);
    if (content)
        bodyColumn->addWidget(content);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(scroll, 1);

    auto* footer = new VelAgentCornice(VelAgentColore{}, velAgentDa(velBorder), 0, VelAgentCornice::Bordo::sopra, this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 10, 16, 10);
    footerRow->setSpacing(8);
    footerRow->addStretch(1);
    m_cancel = new VelTastoPillola(VelTastoPillola::Tipo::testo, vl::t("common.cancel"),
                                   QStringLiteral("vel_agent_subpage_annulla"), footer);
    m_save = new VelTastoPillola(VelTastoPillola::Tipo::pieno,
                                 opzioni.saveLabel.isEmpty() ? vl::t("common.save") : opzioni.saveLabel,
                                 QStringLiteral("vel_agent_subpage_salva"), footer);
    m_save->setMinimo({112, 40});
    footerRow->addWidget(m_cancel);
    footerRow->addWidget(m_save);
    column->addWidget(footer);

    const auto back = [this] {
        if (!m_saving && m_onBack)
            m_onBack();
    };
    connect(m_back, &QAbstractButton::clicked, this, back);
    connect(m_cancel, &QAbstractButton::clicked, this, back);
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (!m_saving)
            velplat::start(handleSave());
    });
}

int VelAgentPopupSubpage::altezza(std::optional<int> available, int screenHeight)
{
    if (available && *available > 100)
        return *available;
    return std::clamp(static_cast<int>(std::lround(screenHeight * 0.48)), 300, 520);
}

QSize VelAgentPopupSubpage::sizeHint() const
{
    const QScreen* screen = this->screen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 900;
    std::optional<int> available;
    if (parentWidget() && parentWidget()->height() > 0)
        available = parentWidget()->height();
    return {QWidget::sizeHint().width(), altezza(available, screenHeight)};
}

void VelAgentPopupSubpage::setSaving(bool saving)
{
    m_saving = saving;
    m_back->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_save->setEnabled(!saving);
    m_save->setBusy(saving, 16);
}

QCoro::Task<> VelAgentPopupSubpage::handleSave()
{
    QPointer<VelAgentPopupSubpage> self(this);
    setSaving(true);
    bool stored = false;
    if (m_onSave) {
        Salva save = m_onSave;
        try {
            stored = co_await save();
        } catch (...) {
            // The callers report their own failures; one that escapes still must not lock the page.
            qWarning().noquote() << "[agente_kit] salvataggio non riuscito:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }
    if (!self)
        co_return;
    setSaving(false);
    if (stored && m_onBack)
        m_onBack();
}

} // namespace vl

#include "moc_vel_agent_popup_subpage.cpp"
