#include "vel_impronta/lock/blocco_impronta.h"

#include "vel_impronta/lock/icona_impronta.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/async/zone_handler.h"
#include "platform/ui/after_frame.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velimp {

namespace {

constexpr int kLarghezzaMassima = 480;
constexpr int kMargine = 16;

} // namespace

IconaImpronta::IconaImpronta(int lato, QWidget* parent)
    : QWidget(parent)
    , m_lato(lato)
{
    setFixedSize(lato, lato);
}

QSize IconaImpronta::sizeHint() const
{
    return {m_lato, m_lato};
}

void IconaImpronta::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::WindowText), qMax(1.0, m_lato / 14.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centro(m_lato / 2.0, m_lato * 0.55);
    // Open ridges, each a little shorter than the one around it.
    for (int i = 1; i <= 4; ++i) {
        const double r = m_lato * 0.11 * i;
        const QRectF box(centro.x() - r, centro.y() - r, 2 * r, 2 * r);
        painter.drawArc(box, (20 + 8 * i) * 16, (250 - 18 * i) * 16);
    }
}

BloccoImpronta::BloccoImpronta(ImprontaController* controller, TestiImpronta testi, QWidget* figlio, QWidget* parent)
    : QWidget(parent)
    , m_testi(std::move(testi))
    , m_figlio(figlio)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_figlio)
        layout->addWidget(m_figlio);
    m_proposta = costruisciProposta();
    setController(controller);
}

QFrame* BloccoImpronta::costruisciProposta()
{
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("impronta.proposta"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setAutoFillBackground(true);
    auto* ombra = new QGraphicsDropShadowEffect(card);
    ombra->setBlurRadius(18);
    ombra->setOffset(0, 3);
    card->setGraphicsEffect(ombra);

    auto* titolo = new QLabel(card);
    titolo->setObjectName(QStringLiteral("impronta.proposta_titolo"));
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    auto* testo = new QLabel(card);
    testo->setObjectName(QStringLiteral("impronta.proposta_testo"));
    testo->setWordWrap(true);
    auto* no = new QPushButton(card);
    no->setObjectName(QStringLiteral("impronta.proposta_no"));
    no->setFlat(true);
    auto* si = new QPushButton(card);
    si->setObjectName(QStringLiteral("impronta.proposta_si"));
    si->setDefault(true);

    auto* intestazione = new QHBoxLayout;
    intestazione->addWidget(new IconaImpronta(24, card));
    intestazione->addWidget(titolo, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(no);
    pulsanti->addWidget(si);
    auto* colonna = new QVBoxLayout(card);
    colonna->addLayout(intestazione);
    colonna->addWidget(testo);
    colonna->addLayout(pulsanti);

    connect(no, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->segnaPropostaFatta();
    });
    connect(si, &QPushButton::clicked, this, [this] {
        if (m_controller)
            velplat::start(m_controller->accendi(m_testi.motivo));
    });
    card->hide();
    return card;
}

void BloccoImpronta::setController(ImprontaController* controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &ImprontaController::cambiato, this, &BloccoImpronta::refresh);
    refresh();
}

void BloccoImpronta::setTesti(TestiImpronta testi)
{
    m_testi = std::move(testi);
    refresh();
}

void BloccoImpronta::setSessione(bool aperta, bool caricando)
{
    if (m_riferita && aperta == m_aperta && caricando == m_caricando)
        return;
    m_aperta = aperta;
    m_caricando = caricando;
    riferisciSessione();
}

void BloccoImpronta::riferisciSessione()
{
    m_riferita = true;
    const QPointer<BloccoImpronta> vivo(this);
    velplat::afterFrame(this, [vivo] {
        if (vivo && vivo->isVisible() && vivo->m_controller)
            vivo->m_controller->sessione(vivo->m_aperta, vivo->m_caricando);
    });
}

void BloccoImpronta::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_riferita)
        riferisciSessione();
}

void BloccoImpronta::refresh()
{
    m_proposta->findChild<QLabel*>(QStringLiteral("impronta.proposta_titolo"))->setText(m_testi.propostaTitolo);
    m_proposta->findChild<QLabel*>(QStringLiteral("impronta.proposta_testo"))->setText(m_testi.propostaTesto);
    m_proposta->findChild<QPushButton*>(QStringLiteral("impronta.proposta_si"))->setText(m_testi.propostaSi);
    m_proposta->findChild<QPushButton*>(QStringLiteral("impronta.proposta_no"))->setText(m_testi.propostaNo);
    const ImprontaController* c = m_controller;
    const bool offerta = c && c->caricato() && c->supportato() && !c->attivo() && !c->propostaFatta()
        && c->stato().sessioneAperta;
    m_proposta->setVisible(offerta);
    if (offerta) {
        m_proposta->raise();
        posizionaProposta();
    }
}

void BloccoImpronta::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    posizionaProposta();
}

void BloccoImpronta::posizionaProposta()
{
    const int larghezza = qMin(kLarghezzaMassima, width() - 2 * kMargine);
    const int altezza = m_proposta->heightForWidth(larghezza) > 0 ? m_proposta->heightForWidth(larghezza)
                                                                 : m_proposta->sizeHint().height();
    // Clear of the bottom edge; the window itself keeps the system's insets.
    m_proposta->setGeometry((width() - larghezza) / 2, height() - altezza - kMargine, larghezza, altezza);
}

} // namespace velimp

#include "moc_blocco_impronta.cpp"
