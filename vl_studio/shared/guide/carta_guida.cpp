#include "vl_studio/shared/guide/carta_guida.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr double kRaggio = 10;
constexpr int kPadding = 16;

} // namespace

CartaGuida::CartaGuida(const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni, QWidget* parent)
    : QWidget(parent)
    , m_indice(indice)
    , m_totale(totale)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("guida_carta"));
    const S s = S::current();
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 64));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, 12, kPadding, kPadding);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    m_progresso = new VelTesto(s.t(QStringLiteral("tutorial.global.progress"),
                                   {{QStringLiteral("current"), QString::number(indice + 1)},
                                    {QStringLiteral("total"), QString::number(totale)}}),
                               {11, 400}, velTextMuted, this);
    top->addWidget(m_progresso, 1, Qt::AlignVCenter);
    auto* salta = new VelIconButton(VelIcone::close, 18, s.t(QStringLiteral("tutorial.global.skip_all")),
                                    QStringLiteral("guida_salta"), this);
    salta->setLato(28);
    connect(salta, &QAbstractButton::clicked, this, [fn = azioni.chiudi] {
        if (fn)
            fn();
    });
    top->addWidget(salta);
    column->addLayout(top);

    m_titolo = new VelTesto(s.t(passo.titolo), {16, 600, 0, 1.3}, velTextPrimary, this);
    column->addWidget(m_titolo);
    column->addSpacing(4);
    m_corpo = new VelTesto(s.t(passo.testo), {13, 400, 0, 1.5}, velTextSecondary, this);
    column->addWidget(m_corpo);
    column->addSpacing(12);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(new PuntiGuida(indice, totale, this), 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    if (indice > 0 && azioni.indietro) {
        auto* indietro = new VelTastoPillola(VelTastoPillola::Tipo::testo, s.t(QStringLiteral("tutorial.global.back")),
                                             QStringLiteral("guida_indietro"), this);
        indietro->setMinimo({0, 32});
        indietro->setTesto(13, 600);
        connect(indietro, &QAbstractButton::clicked, this, [fn = azioni.indietro] { fn(); });
        bottom->addWidget(indietro);
        bottom->addSpacing(4);
    }
    const bool ultimo = indice >= totale - 1;
    auto* avanti = new VelTastoPillola(
        VelTastoPillola::Tipo::pieno,
        s.t(ultimo ? QStringLiteral("tutorial.global.guide_done") : QStringLiteral("tutorial.global.next")),
        QStringLiteral("guida_avanti"), this);
    avanti->setMinimo({64, 32});
    avanti->setRaggio(kRaggio);
    avanti->setTesto(13, 600);
    connect(avanti, &QAbstractButton::clicked, this, [fn = azioni.avanti] {
        if (fn)
            fn();
    });
    bottom->addWidget(avanti);
    column->addLayout(bottom);
}

int CartaGuida::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void CartaGuida::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(velBorder(theme)), 1));
    painter.setBrush(QColor::fromRgba(velCard(theme)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRaggio, kRaggio);
}

PuntiGuida::PuntiGuida(int indice, int totale, QWidget* parent)
    : QWidget(parent)
    , m_indice(indice)
    , m_totale(totale)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("guida_punti"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PuntiGuida::sizeHint() const
{
    const int n = std::max(0, m_totale);
    return {n * kLato + std::max(0, n - 1) * kPasso, kLato};
}

void PuntiGuida::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int y = (height() - kLato) / 2;
    for (int i = 0; i < m_totale; ++i) {
        painter.setBrush(QColor::fromRgba(i == m_indice ? velAccent(theme) : velBorder(theme)));
        painter.drawEllipse(QRectF(i * (kLato + kPasso), y, kLato, kLato));
    }
}

} // namespace vl

#include "moc_carta_guida.cpp"
