#include "vl_studio/shared/demo/giro_guidato_sopra.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"
#include "platform/ui/after_frame.h"
#include "platform/ui/overlay_host.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/eventi_giro.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/server_di_prova.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/kit/vel_spazio.h"
#include "vl_studio/shared/page/vel_page_header.h"
#include "vl_studio/shared/demo/popup_livia.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vl {

namespace {

constexpr int kMargineBuco = VelSpazio::s;
constexpr int kLarghezzaFumetto = 320;
// How often the hole follows a target that moves without the tour changing (layout, scrolling).
constexpr int kSeguiMs = 200;

// The step whose persona pop-up is open or about to open: one step is never narrated twice.
std::optional<QString>& inRacconto()
{
    static std::optional<QString> id;
    return id;
}

// The overlay whose action the page header offers.
QPointer<GiroGuidatoSopra>& proprietarioMenu()
{
    static QPointer<GiroGuidatoSopra> sopra;
    return sopra;
}

QString percorso(const QString& location)
{
    const qsizetype fine = location.indexOf(QLatin1Char('?'));
    return fine < 0 ? location : location.left(fine);
}

// The card of a bubble: Livia's header, her lines and the stop button.
class CartaFumetto : public QWidget {
public:
    CartaFumetto(const TappaGiro& tappa, int elevazione, std::function<void()> ferma)
        : m_elevazione(elevazione)
    {
        setObjectName(QStringLiteral("giro_fumetto_") + tappa.id);
        setAttribute(Qt::WA_StyledBackground, false);
        auto* colonna = new QVBoxLayout(this);
        colonna->setContentsMargins(VelSpazio::l, VelSpazio::ml, VelSpazio::m, VelSpazio::xs);
        colonna->setSpacing(0);
        colonna->addWidget(new TestaLivia);
        for (const QString& chiave : tappa.testi)
            colonna->addWidget(new FumettoLivia(S::current().t(chiave)), 0, Qt::AlignLeft);
        auto* tasto = new VelTastoPopup(S::current().t(QStringLiteral("prova_guidata.ferma")),
                                        VelTastoPopup::Tipo::testo, std::nullopt, 0, QStringLiteral("giro_ferma"));
        QObject::connect(tasto, &QAbstractButton::clicked, this, std::move(ferma));
        colonna->addWidget(tasto, 0, Qt::AlignRight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 8 * m_elevazione));
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 10, 10);
        p.setBrush(QColor::fromRgba(velCard(this)));
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 10, 10);
    }

private:
    int m_elevazione;
};

} // namespace

QCoro::Task<> apriProvaGuidata(velplat::ProviderContainer& container, bool daCapo,
                               std::function<QCoro::Task<>()> entraNelGiro)
{
    if (!ModalitaProva::attiva() && entraNelGiro)
        co_await entraNelGiro();
    container.readNotifier(giroGuidatoProvider).inizia(daCapo);
}

QRect posizioneFumetto(QSize area, std::optional<QRect> r, int altezza)
{
    const int w = area.width();
    const int h = area.height();
    if (w < 600) {
        int basso = 12;
        if (r && r->top() > h / 2)
            basso = h - r->top() + 12;
        return QRect(12, h - basso - altezza, std::max(0, w - 24), altezza);
    }
    if (!r)
        return QRect((w - kLarghezzaFumetto) / 2, h - 12 - altezza, kLarghezzaFumetto, altezza);
    const int destra = r->x() + r->width();
    int x = destra + 12;
    if (destra + 12 + kLarghezzaFumetto >= w)
        x = std::clamp(r->x() - 12 - kLarghezzaFumetto, 12, std::max(12, w));
    int y;
    if (r->center().y() > h / 2) {
        const int basso = std::clamp(h - (r->y() + r->height()), 12, std::max(12, h));
        y = h - basso - altezza;
    } else {
        y = std::clamp(r->y(), 12, std::max(12, h - 220));
    }
    return QRect(x, y, kLarghezzaFumetto, altezza);
}

VeloConBuco::VeloConBuco(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("giro_velo"));
}

void VeloConBuco::setBuco(std::optional<QRect> buco)
{
    if (buco == m_buco)
        return;
    m_buco = buco;
    aggiornaMaschera();
    update();
}

void VeloConBuco::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    aggiornaMaschera();
}

// The mask makes the hole transparent to taps: they reach the widget beneath.
void VeloConBuco::aggiornaMaschera()
{
    if (!m_buco) {
        clearMask();
        return;
    }
    setMask(QRegion(rect()).subtracted(QRegion(*m_buco)));
}

void VeloConBuco::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath velo;
    velo.addRect(rect());
    QPainterPath buco;
    if (m_buco) {
        buco.addRoundedRect(QRectF(*m_buco), 10, 10);
        velo = velo.subtracted(buco);
    }
    p.fillPath(velo, QColor(0, 0, 0, qRound(255 * 0.32)));
    if (m_buco)
        p.strokePath(buco, QPen(QColor::fromRgba(velTextPrimary(this)), 2));
}

void VeloConBuco::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void VeloConBuco::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

GiroGuidatoSopra::GiroGuidatoSopra(QWidget* child, velplat::ProviderContainer& container, velplat::Router* router,
                                   QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_container(container)
    , m_router(router)
    , m_velo(new VeloConBuco(this))
    , m_segui(new QTimer(this))
{
    setObjectName(QStringLiteral("giro_guidato_sopra"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        pila->addWidget(m_child);
    m_velo->hide();
    m_segui->setInterval(kSeguiMs);
    connect(m_segui, &QTimer::timeout, this, &GiroGuidatoSopra::misura);
    connect(&ModalitaProva::segnali(), &ModalitaProva::attivaCambiata, this, &GiroGuidatoSopra::provaCambiata);
    if (m_router)
        connect(m_router, &velplat::Router::locationChanged, this, &GiroGuidatoSopra::pagina);
    qApp->installEventFilter(this);
    m_ascolto = m_container.listen(giroGuidatoProvider, [this](const StatoGiro* prima, const StatoGiro& dopo) {
        statoCambiato(prima, dopo);
    });
    const StatoGiro stato = giro().stato();
    statoCambiato(nullptr, stato);
    QPointer<GiroGuidatoSopra> self(this);
    velplat::afterFrame(this, [self] {
        if (self && self->giro().stato().aperto)
            self->seguiTappa();
    });
}

GiroGuidatoSopra::~GiroGuidatoSopra()
{
    togliSopra();
    if (proprietarioMenu() == this || proprietarioMenu().isNull())
        VelPageHeader::setProvaGuidataOpener({});
    qApp->removeEventFilter(this);
}

GiroGuidato& GiroGuidatoSopra::giro() const
{
    return m_container.readNotifier(giroGuidatoProvider);
}

std::optional<TappaGiro> GiroGuidatoSopra::tappaCorrente() const
{
    if (!ModalitaProva::attiva())
        return std::nullopt;
    return giro().corrente();
}

void GiroGuidatoSopra::statoCambiato(const StatoGiro* prima, const StatoGiro& dopo)
{
    if (dopo.chiusoPerSempre) {
        if (proprietarioMenu() == this)
            VelPageHeader::setProvaGuidataOpener({});
    } else {
        proprietarioMenu() = this;
        QPointer<GiroGuidatoSopra> self(this);
        VelPageHeader::setProvaGuidataOpener([self] {
            if (self)
                velplat::start(self->dalMenu());
        });
    }
    if (prima && prima->aperto && !dopo.aperto)
        fineGiro();
    else if (prima && dopo.aperto)
        seguiTappa();
    aggiorna();
}

// The veil and the bubble of the current step.
void GiroGuidatoSopra::aggiorna()
{
    const std::optional<TappaGiro> tappa = tappaCorrente();
    const bool velato = tappa && tappa->tipo == TipoTappa::tocchiTu && !tappa->bersagli.isEmpty();
    if (!velato) {
        m_velo->hide();
        m_segui->stop();
        m_bersaglio.reset();
        mostraFumetto(std::nullopt);
        return;
    }
    m_velo->setGeometry(rect());
    m_velo->setBuco(m_bersaglio ? std::optional<QRect>(m_bersaglio->adjusted(-kMargineBuco, -kMargineBuco,
                                                                              kMargineBuco, kMargineBuco))
                                : std::nullopt);
    m_velo->show();
    m_velo->raise();
    mostraFumetto(tappa);
    if (!m_segui->isActive())
        m_segui->start();
    misuraDopo();
}

void GiroGuidatoSopra::mostraFumetto(const std::optional<TappaGiro>& tappa)
{
    if (!tappa) {
        delete m_fumetto;
        m_fumettoDi.clear();
        return;
    }
    if (!m_fumetto || m_fumettoDi != tappa->id) {
        delete m_fumetto;
        m_fumetto = nuovoFumetto(*tappa, 6);
        m_fumetto->setParent(this);
        m_fumettoDi = tappa->id;
    }
    const int larghezza = width() >= 600 ? kLarghezzaFumetto : std::max(0, width() - 24);
    const int altezza = m_fumetto->heightForWidth(larghezza) > 0 ? m_fumetto->heightForWidth(larghezza)
                                                                   : m_fumetto->sizeHint().height();
    m_fumetto->setGeometry(posizioneFumetto(size(), m_bersaglio, altezza));
    m_fumetto->show();
    m_fumetto->raise();
}

QWidget* GiroGuidatoSopra::nuovoFumetto(const TappaGiro& tappa, int elevazione)
{
    QPointer<GiroGuidatoSopra> self(this);
    auto* carta = new CartaFumetto(tappa, elevazione, [self] {
        if (self)
            velplat::start(self->giro().ferma());
    });
    return new VelAspettoNuovo(carta);
}

void GiroGuidatoSopra::seguiTappa()
{
    const std::optional<TappaGiro> tappa = tappaCorrente();
    if (!tappa)
        return;
    if (tappa->conCliente) {
        if (const std::shared_ptr<ServerDiProva> demo = server())
            EventiGiro::clienteDelGiro(*demo);
    }
    sopraIlPopup(*tappa);
    if (tappa->rotta && m_router && percorso(m_router->currentLocation()) != *tappa->rotta)
        m_router->replace(*tappa->rotta);
    if (tappa->tipo == TipoTappa::tocchiTu)
        return;
    if (inRacconto() == tappa->id)
        return;
    inRacconto() = tappa->id;
    QPointer<GiroGuidatoSopra> self(this);
    velplat::afterFrame(this, [self, tappa = *tappa] {
        if (self)
            velplat::start(self->racconta(tappa));
        else
            inRacconto().reset();
    });
}

QCoro::Task<> GiroGuidatoSopra::racconta(TappaGiro tappa)
{
    QPointer<GiroGuidatoSopra> self(this);
    const bool primo = giro().stato().tappa == 0;
    const std::optional<EsitoLivia> esito = co_await apriLivia(this, tappa, primo);
    if (inRacconto() == tappa.id)
        inRacconto().reset();
    if (!self)
        co_return;
    const std::optional<TappaGiro> ora = giro().corrente();
    if (!ora || ora->id != tappa.id)
        co_return;
    const QString scelta = esito ? esito->scelta : QString();
    if (scelta == QLatin1String("avanti")) {
        if (tappa.consenso == ConsensoTappa::firma)
            firmato();
        if (tappa.fotoFinale)
            fotoFinale();
        if (tappa.agente)
            agente(*tappa.agente);
        giro().avanti();
    } else if (scelta == QLatin1String("indietro")) {
        giro().indietro();
    } else if (scelta == QLatin1String("scelta") && esito->come) {
        giro().scegli(*esito->come);
    } else {
        co_await giro().ferma();
    }
}

void GiroGuidatoSopra::agente(AzioneAgente azione)
{
    const std::shared_ptr<ServerDiProva> demo = server();
    if (!demo)
        return;
    if (azione == AzioneAgente::prenota)
        EventiGiro::agentePrenotaDelGiro(*demo);
    else
        EventiGiro::agenteRispondeDelGiro(*demo);
}

void GiroGuidatoSopra::fotoFinale()
{
    if (const std::shared_ptr<ServerDiProva> demo = server())
        EventiGiro::fotoFinaleDelGiro(*demo);
}

void GiroGuidatoSopra::firmato()
{
    if (const std::shared_ptr<ServerDiProva> demo = server())
        EventiGiro::firmaConsensoDelGiro(*demo);
}

std::shared_ptr<ServerDiProva> GiroGuidatoSopra::server() const
{
    return m_container.read(serverDiProvaProvider);
}

std::function<QCoro::Task<>()> GiroGuidatoSopra::entraNelGiro() const
{
    return [container = &m_container] { return container->readNotifier(authProvider).entraNelGiroDalTuoStudio(); };
}

void GiroGuidatoSopra::sopraIlPopup(const TappaGiro& tappa)
{
    if (tappa.tipo != TipoTappa::tocchiTu || !tappa.bersagli.isEmpty()) {
        togliSopra();
        return;
    }
    if (m_sopraDi == tappa.id)
        return;
    togliSopra();
    m_sopraDi = tappa.id;
    QPointer<GiroGuidatoSopra> self(this);
    velplat::afterFrame(this, [self, tappa] {
        if (!self || self->m_sopraDi != tappa.id)
            return;
        QWidget* radice = velplat::OverlayHost::of(self)->root();
        if (!radice)
            return;
        QWidget* fumetto = self->nuovoFumetto(tappa, 8);
        fumetto->setParent(radice);
        const int larghezza = radice->width() >= 600 ? 300 : std::max(0, radice->width() - 24);
        fumetto->setGeometry(12, 12, larghezza, fumetto->sizeHint().height());
        fumetto->show();
        fumetto->raise();
        // Pop-ups opened later are stacked above it: it goes back on top.
        radice->installEventFilter(self);
        self->m_sopra = fumetto;
    });
}

void GiroGuidatoSopra::togliSopra()
{
    if (m_sopra) {
        if (QWidget* radice = m_sopra->parentWidget())
            radice->removeEventFilter(this);
        delete m_sopra;
    }
    m_sopra = nullptr;
    m_sopraDi.reset();
}

void GiroGuidatoSopra::misuraDopo()
{
    QPointer<GiroGuidatoSopra> self(this);
    velplat::afterFrame(this, [self] {
        if (self)
            self->misura();
    });
}

void GiroGuidatoSopra::misura()
{
    std::optional<QRect> nuovo;
    const std::optional<TappaGiro> tappa = tappaCorrente();
    if (tappa && tappa->tipo == TipoTappa::tocchiTu) {
        if (QWidget* bersaglio = trova(tappa->bersagli))
            nuovo = QRect(mapFromGlobal(bersaglio->mapToGlobal(QPoint(0, 0))), bersaglio->size());
    }
    if (nuovo != m_bersaglio) {
        m_bersaglio = nuovo;
        aggiorna();
    }
}

QWidget* GiroGuidatoSopra::trova(const QStringList& chiavi) const
{
    if (!m_child)
        return nullptr;
    for (const QString& chiave : chiavi) {
        // Depth first in child order; a hidden or zero-width copy of a target is passed over.
        std::function<QWidget*(QWidget*)> cerca = [&](QWidget* w) -> QWidget* {
            for (QObject* o : w->children()) {
                auto* figlio = qobject_cast<QWidget*>(o);
                if (!figlio)
                    continue;
                if (figlio->objectName() == chiave && figlio->isVisible() && figlio->width() > 0)
                    return figlio;
                if (QWidget* trovato = cerca(figlio))
                    return trovato;
            }
            return nullptr;
        };
        if (m_child->objectName() == chiave && m_child->isVisible() && m_child->width() > 0)
            return m_child;
        if (QWidget* trovato = cerca(m_child))
            return trovato;
    }
    return nullptr;
}

bool GiroGuidatoSopra::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType() && isVisible()) {
        // The window sees each release once, before any widget acts on it.
        auto* mouse = static_cast<QMouseEvent*>(event);
        toccato(mapFromGlobal(mouse->globalPosition().toPoint()));
    } else if (m_sopra && watched == m_sopra->parentWidget() && event->type() == QEvent::ChildAdded) {
        QPointer<QWidget> sopra = m_sopra;
        QTimer::singleShot(0, this, [sopra] {
            if (sopra)
                sopra->raise();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void GiroGuidatoSopra::toccato(QPoint punto)
{
    const std::optional<TappaGiro> tappa = tappaCorrente();
    if (!m_bersaglio || !tappa || tappa->tipo != TipoTappa::tocchiTu || tappa->segnale)
        return;
    if (!m_bersaglio->adjusted(-kMargineBuco, -kMargineBuco, kMargineBuco, kMargineBuco).contains(punto))
        return;
    QPointer<GiroGuidatoSopra> self(this);
    const QString id = tappa->id;
    // After the tap has done its own work, which may already have completed the step.
    QTimer::singleShot(0, this, [self, id] {
        if (!self)
            return;
        const std::optional<TappaGiro> ora = self->giro().corrente();
        if (ora && ora->id == id)
            self->giro().avanti();
    });
}

void GiroGuidatoSopra::pagina(const QString& location)
{
    const std::optional<TappaGiro> tappa = tappaCorrente();
    if (tappa && tappa->tipo == TipoTappa::tocchiTu && tappa->rottaArrivo && percorso(location) == *tappa->rottaArrivo)
        giro().avanti();
}

void GiroGuidatoSopra::provaCambiata(bool attiva)
{
    if (!attiva && giro().stato().aperto)
        velplat::start(giro().ferma());
    aggiorna();
}

void GiroGuidatoSopra::fineGiro()
{
    togliSopra();
    inRacconto().reset();
    m_bersaglio.reset();
    if (ModalitaProva::dalTuoStudio())
        velplat::start(m_container.readNotifier(authProvider).tornaDalGiroAlTuoStudio());
}

void GiroGuidatoSopra::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_velo->isVisible())
        aggiorna();
}

QCoro::Task<> GiroGuidatoSopra::dalMenu()
{
    if (giro().stato().aperto)
        co_return;
    if (giro().stato().tappa < 1) {
        co_await apriProvaGuidata(m_container, true, entraNelGiro());
        co_return;
    }
    QPointer<GiroGuidatoSopra> self(this);
    const std::optional<SceltaRiprendi> scelta = co_await apriRiprendi(this);
    if (!self || !scelta)
        co_return;
    switch (*scelta) {
    case SceltaRiprendi::mai:
        co_await giro().chiudiPerSempre();
        break;
    case SceltaRiprendi::riprendi:
        co_await apriProvaGuidata(m_container, false, entraNelGiro());
        break;
    case SceltaRiprendi::daCapo:
        co_await apriProvaGuidata(m_container, true, entraNelGiro());
        break;
    }
}

} // namespace vl

#include "moc_giro_guidato_sopra.cpp"
