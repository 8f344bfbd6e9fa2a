#include "vl_studio/shared/demo/striscia_prova.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"
#include "vl_studio/shared/demo/popup_porta.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr QRgb kAmbra = 0xFFF59E0B;
constexpr double kAmbraOpacita = 0.18;
const QString kCrea = QStringLiteral("/login?crea=1");

// One line of text, cut with an ellipsis when too long.
class TestoTagliato : public QWidget {
public:
    explicit TestoTagliato(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("prova_striscia_testo"));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void setTesto(const QString& testo, QRgb colore)
    {
        m_testo = testo;
        m_colore = colore;
        setAccessibleName(testo);
        updateGeometry();
        update();
    }
    QString testo() const { return m_testo; }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_testo), fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QColor::fromRgba(m_colore));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(m_testo, Qt::ElideRight, width()));
    }

private:
    QString m_testo;
    QRgb m_colore = 0xFF000000;
};

QColor sopra(QRgb fondo, QRgb colore, double opacita)
{
    const QColor a = QColor::fromRgba(fondo);
    const QColor b = QColor::fromRgba(colore);
    const auto mix = [opacita](int x, int y) { return qRound(x * (1.0 - opacita) + y * opacita); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), a.alpha());
}

} // namespace

QCoro::Task<> esciVerso(const QWidget* context, UscitaProva uscita, QString location)
{
    QPointer<velplat::Router> router = uscita.vai ? nullptr : routerDi(context);
    if (uscita.esci)
        co_await uscita.esci();
    if (uscita.vai) {
        uscita.vai(location);
    } else if (router) {
        router->go(location);
    } else {
        qWarning().noquote() << "[prova] nessun router per" << location;
    }
}

BarraProva::BarraProva(UscitaProva uscita, QWidget* parent)
    : QWidget(parent)
    , m_uscita(std::move(uscita))
{
    setObjectName(QStringLiteral("prova_striscia"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(12, 4, 12, 4);
    riga->setSpacing(0);
    m_testo = new TestoTagliato(this);
    riga->addWidget(m_testo, 1);
    m_torna = new VelTastoPopup(t("prova_guidata.torna_studio"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                QStringLiteral("prova_torna"), this);
    m_entra = new VelTastoPopup(t("prova_studio.entra"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                QStringLiteral("prova_entra"), this);
    m_spazio = new QWidget(this);
    m_spazio->setFixedSize(4, 1);
    m_crea = new VelTastoPopup(t("prova_studio.crea"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                               QStringLiteral("prova_crea"), this);
    riga->addWidget(m_torna);
    riga->addWidget(m_entra);
    riga->addWidget(m_spazio);
    riga->addWidget(m_crea);
    connect(m_torna, &QAbstractButton::clicked, this, [this]() { vaiVerso(QStringLiteral("/")); });
    connect(m_entra, &QAbstractButton::clicked, this, [this]() { vaiVerso(QStringLiteral("/login")); });
    connect(m_crea, &QAbstractButton::clicked, this, [this]() { vaiVerso(kCrea); });
    connect(&ModalitaProva::segnali(), &ModalitaProva::porta, this,
            [this](PortaProva porta) { velplat::start(apriPopup(porta)); });
    m_theme = new VelThemeLink(this, [this] { aggiorna(); });
    aggiorna();
}

void BarraProva::aggiorna()
{
    const bool tuoStudio = ModalitaProva::dalTuoStudio();
    VelTheme* theme = m_theme->theme();
    m_testo->setFont(theme->font(13, QFont::DemiBold));
    static_cast<TestoTagliato*>(m_testo)->setTesto(
        t(tuoStudio ? "prova_guidata.striscia_account" : "prova_studio.striscia"), velTextPrimary(this));
    m_torna->setVisible(tuoStudio);
    m_entra->setVisible(!tuoStudio);
    m_spazio->setVisible(!tuoStudio);
    m_crea->setVisible(!tuoStudio);
    update();
}

void BarraProva::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    aggiorna();
}

void BarraProva::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), sopra(velSurface(this), kAmbra, kAmbraOpacita));
}

void BarraProva::vaiVerso(const QString& location)
{
    velplat::start(esciVerso(this, m_uscita, location));
}

QCoro::Task<> BarraProva::apriPopup(PortaProva porta)
{
    if (m_portaAperta)
        co_return;
    m_portaAperta = true;
    QPointer<BarraProva> self(this);
    const UscitaProva uscita = m_uscita;
    try {
        const bool esce = co_await mostraPopupPorta(this, porta);
        // Leaving removes this bar; esciVerso works on its own copies.
        if (esce && self)
            co_await esciVerso(this, uscita, kCrea);
    } catch (...) {
        if (self)
            m_portaAperta = false;
        throw;
    }
    if (self)
        m_portaAperta = false;
}

StrisciaProva::StrisciaProva(QWidget* child, UscitaProva uscita, QWidget* parent)
    : QWidget(parent)
    , m_uscita(std::move(uscita))
    , m_child(child)
{
    setObjectName(QStringLiteral("striscia_prova"));
    m_colonna = new QVBoxLayout(this);
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(0);
    if (m_child)
        m_colonna->addWidget(m_child, 1);
    connect(&ModalitaProva::segnali(), &ModalitaProva::attivaCambiata, this, &StrisciaProva::seguiProva);
    seguiProva(ModalitaProva::attiva());
}

void StrisciaProva::seguiProva(bool attiva)
{
    if (attiva == !m_barra.isNull())
        return;
    if (!attiva) {
        delete m_barra->parentWidget();
        return;
    }
    m_barra = new BarraProva(m_uscita);
    // The strip is always in the new look; the page below keeps its own.
    auto* nuovo = new VelAspettoNuovo(m_barra, this);
    m_colonna->insertWidget(0, nuovo);
    // The session may mark "from your own studio" right after switching the demo on.
    QMetaObject::invokeMethod(
        m_barra, [barra = m_barra]() { if (barra) barra->aggiorna(); }, Qt::QueuedConnection);
}

} // namespace vl

#include "moc_striscia_prova.cpp"
