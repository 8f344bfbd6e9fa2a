#include "vl_studio/shared/demo/scheda_giro_guidato.h"

#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/giro_guidato.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/demo/giro_guidato_sopra.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

SchedaGiroGuidato::SchedaGiroGuidato(velplat::ProviderContainer& container, std::function<QCoro::Task<>()> entraNelGiro,
                                     QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_entra(std::move(entraNelGiro))
    , m_carta(new QWidget(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    m_carta->setObjectName(QStringLiteral("scheda_giro_guidato"));
    auto* fuori = new QVBoxLayout(this);
    // 12 of space below the card.
    fuori->setContentsMargins(0, 0, 0, 12);
    fuori->addWidget(m_carta);
    auto* riga = new QHBoxLayout(m_carta);
    riga->setContentsMargins(16, 16, 16, 16);
    riga->setSpacing(16);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    auto* titolo = new VelTesto(t("prova_guidata.scheda_titolo"), VelStileTesto{17, 600}, &velTextPrimary);
    auto* sotto = new VelTesto(t("prova_guidata.scheda_sotto"), VelStileTesto{14, 400}, &velTextSecondary);
    titolo->setMaximumWidth(460);
    sotto->setMaximumWidth(460);
    testi->addWidget(titolo);
    testi->addWidget(sotto);
    riga->addLayout(testi, 1);
    auto* dopo = new VelTastoPopup(t("prova_guidata.scheda_dopo"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                   QStringLiteral("scheda_giro_dopo"));
    auto* fai = new VelTastoPopup(t("prova_guidata.scheda_fai"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                  QStringLiteral("scheda_giro_fai"));
    auto* tasti = new QHBoxLayout;
    tasti->setSpacing(8);
    tasti->addWidget(dopo);
    tasti->addWidget(fai);
    riga->addLayout(tasti);
    connect(dopo, &QAbstractButton::clicked, this,
            [this] { m_container.readNotifier(schedaGiroNascostaProvider).nascondi(); });
    connect(fai, &QAbstractButton::clicked, this,
            [this] { velplat::start(apriProvaGuidata(m_container, true, m_entra)); });
    m_giro = m_container.listen(giroGuidatoProvider, [this](const StatoGiro*, const StatoGiro&) { aggiorna(); });
    m_nascosta = m_container.listen(schedaGiroNascostaProvider, [this](const bool*, const bool&) { aggiorna(); });
    connect(&ModalitaProva::segnali(), &ModalitaProva::attivaCambiata, this, [this] { aggiorna(); });
    aggiorna();
}

bool SchedaGiroGuidato::offerta() const
{
    const StatoGiro stato = m_container.read(giroGuidatoProvider);
    return ModalitaProva::attiva() && !ModalitaProva::dalTuoStudio() && !stato.aperto && !stato.chiusoPerSempre
        && !m_container.read(schedaGiroNascostaProvider);
}

void SchedaGiroGuidato::aggiorna()
{
    // An empty box of zero size when not offered.
    const bool mostra = offerta();
    m_carta->setVisible(mostra);
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(0, 0, 0, mostra ? 12 : 0);
    if (mostra) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(0);
    }
    update();
}

void SchedaGiroGuidato::paintEvent(QPaintEvent*)
{
    if (!m_carta->isVisible())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    p.setBrush(QColor::fromRgba(velCard(this)));
    p.drawRoundedRect(QRectF(m_carta->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace vl

#include "moc_scheda_giro_guidato.cpp"
