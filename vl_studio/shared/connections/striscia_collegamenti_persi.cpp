#include "vl_studio/shared/connections/striscia_collegamenti_persi.h"

#include "vl_studio/core/connections/collegamenti.h"
#include "vl_studio/core/connections/collegamenti_provider.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/routing/router.h"
#include "platform/state/widget_watch.h"
#include "platform/ui/ritorno_in_primo_piano.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace vl {

namespace {

bool neiCanali(const QString& location)
{
    return location.startsWith(QStringLiteral("/channels"));
}

} // namespace

RiquadroCollegamentoPerso::RiquadroCollegamentoPerso(const QStringList& persi, velplat::Router* router, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("striscia_collegamento_perso"));
    const QRgb errore = VelTheme::of(this)->data().scheme.error;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);

    auto* icona = new QLabel(this);
    icona->setPixmap(velIcon(VelIcone::linkOff, QColor::fromRgba(errore), 20));
    row->addWidget(icona);

    const QString testo = testoStriscia(S::current(), persi);
    auto* label = new QLabel(testo, this);
    label->setObjectName(QStringLiteral("striscia_collegamento_perso_testo"));
    label->setWordWrap(true);
    label->setFont(VelTheme::of(this)->font(14, QFont::DemiBold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(velTextPrimary(this)));
    label->setPalette(palette);
    row->addWidget(label, 1);

    auto* ricollega = new VelTastoPopup(S::current().t(QStringLiteral("collegamenti_persi.ricollega")),
                                        VelTastoPopup::Tipo::pieno, errore, 0,
                                        QStringLiteral("striscia_collegamento_perso_ricollega"), this);
    ricollega->setAccessibleName(ricollega->text());
    const QString rotta = rottaRicollega(persi);
    QPointer<velplat::Router> destinazione(router);
    connect(ricollega, &QAbstractButton::clicked, this, [destinazione, rotta] {
        if (destinazione)
            destinazione->go(rotta);
    });
    row->addWidget(ricollega);
}

void RiquadroCollegamentoPerso::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor fondo = QColor::fromRgba(VelTheme::of(this)->data().scheme.error);
    fondo.setAlphaF(0.12);
    painter.fillRect(rect(), fondo);
}

StrisciaCollegamentiPersi::StrisciaCollegamentiPersi(velplat::ProviderContainer& container, velplat::Router* router,
                                                     QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_layout(new QVBoxLayout(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("vel_striscia_collegamenti_persi"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (child)
        m_layout->addWidget(child, 1);
    m_timer->setInterval(kRilettura);
    connect(m_timer, &QTimer::timeout, this, &StrisciaCollegamentiPersi::rileggi);
    m_timer->start();
    velplat::onReturnToForeground(this, [this] { rileggi(); });
}

void StrisciaCollegamentiPersi::setIntervalloRilettura(std::chrono::milliseconds intervallo)
{
    m_timer->start(intervallo);
}

void StrisciaCollegamentiPersi::setAttivo(bool attivo)
{
    if (attivo == m_attivo)
        return;
    m_attivo = attivo;
    delete m_ascolto;
    m_ascolto = nullptr;
    if (!attivo) {
        mostra({});
        return;
    }
    // Loading or failing counts as no lost channel.
    m_ascolto = velplat::watchFromWidget(this, m_container, collegamentiPersiProvider,
                                         [this](const velplat::AsyncValue<QStringList>& persi) {
                                             mostra(persi.hasError() ? QStringList() : persi.valueOrNull().value_or(QStringList()));
                                         });
}

void StrisciaCollegamentiPersi::setLocation(const QString& location)
{
    const bool uscitoDaiCanali = neiCanali(m_location) && !neiCanali(location);
    m_location = location;
    if (uscitoDaiCanali)
        rileggi();
}

void StrisciaCollegamentiPersi::rileggi()
{
    if (m_attivo)
        m_container.invalidate(collegamentiPersiProvider);
}

void StrisciaCollegamentiPersi::mostra(const QStringList& persi)
{
    // A reload keeps the band as it is until the answer differs.
    if (persi == m_persi)
        return;
    m_persi = persi;
    delete m_riquadro;
    m_riquadro = nullptr;
    if (persi.isEmpty())
        return;
    m_riquadro = new RiquadroCollegamentoPerso(persi, m_router, this);
    m_layout->insertWidget(0, m_riquadro);
}

} // namespace vl

#include "moc_striscia_collegamenti_persi.cpp"
