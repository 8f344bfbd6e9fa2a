#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

constexpr int kIcona = 20;
constexpr int kPaddingDaFare = 14;

} // namespace

PanoramicaRigaDaFare::PanoramicaRigaDaFare(PanoramicaRiga riga, QWidget* parent)
    : QAbstractButton(parent)
    , m_riga(std::move(riga))
    , m_tema(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(m_riga.chiave);
    setText(m_riga.etichetta);
    setAccessibleName(m_riga.etichetta + QLatin1Char(' ') + testoConteggio());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_riga.onTap)
            m_riga.onTap();
    });
}

QString PanoramicaRigaDaFare::testoConteggio() const
{
    return m_riga.inAttesa ? QStringLiteral("–") : QString::number(m_riga.numero);
}

bool PanoramicaRigaDaFare::conteggioInEvidenza() const
{
    return !m_riga.inAttesa && m_riga.numero > 0;
}

QSize PanoramicaRigaDaFare::sizeHint() const
{
    const QFontMetrics metriche(m_tema->theme()->font(17));
    return {200, std::max(kIcona, metriche.height()) + 2 * kPaddingDaFare};
}

QSize PanoramicaRigaDaFare::minimumSizeHint() const
{
    return {kIcona * 2 + 40, sizeHint().height()};
}

void PanoramicaRigaDaFare::paintEvent(QPaintEvent*)
{
    const VelTheme* tema = m_tema->theme();
    const VelThemeData& dati = tema->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus())
        painter.fillRect(rect(), QColor::fromRgba(withOpacity(velTextPrimary(dati), isDown() ? 0.08 : 0.04)));
    const QColor secondario = QColor::fromRgba(velTextSecondary(dati));
    const int centro = height() / 2;
    painter.drawPixmap(0, centro - kIcona / 2, velIcon(m_riga.icona, secondario, kIcona));
    const int chevronX = width() - kIcona;
    painter.drawPixmap(chevronX, centro - kIcona / 2, velIcon(VelIcone::chevronRight, secondario, kIcona));

    const QFont forte = tema->font(17, QFont::DemiBold);
    const QString conteggio = testoConteggio();
    const int larghezzaConteggio = VelTheme::textWidth(forte, conteggio);
    const int conteggioX = chevronX - 8 - larghezzaConteggio;
    painter.setFont(forte);
    painter.setPen(conteggioInEvidenza() ? QColor::fromRgba(velTextPrimary(dati)) : secondario);
    painter.drawText(QRect(conteggioX, 0, larghezzaConteggio, height()), Qt::AlignVCenter | Qt::AlignLeft, conteggio);

    const QFont normale = tema->font(17);
    const int etichettaX = kIcona + 12;
    const int spazio = std::max(0, conteggioX - 12 - etichettaX);
    painter.setFont(normale);
    painter.setPen(QColor::fromRgba(velTextPrimary(dati)));
    painter.drawText(QRect(etichettaX, 0, spazio, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(normale).elidedText(m_riga.etichetta, Qt::ElideRight, spazio));
}

int PanoramicaDaFare::totale(const std::vector<PanoramicaRiga>& righe)
{
    int somma = 0;
    for (const PanoramicaRiga& riga : righe) {
        if (!riga.inAttesa)
            somma += riga.numero;
    }
    return somma;
}

PanoramicaDaFare::PanoramicaDaFare(const QString& titolo, std::vector<PanoramicaRiga> righe, const QString& vuoto, QWidget* parent)
    : QWidget(parent)
{
    const int somma = totale(righe);
    QWidget* azione = nullptr;
    if (somma >= 1) {
        auto* testo = new PanoramicaTotale(QString::number(somma));
        testo->setObjectName(QStringLiteral("panoramica_da_fare_totale"));
        azione = testo;
    }
    auto* contenuto = new QWidget;
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    if (somma == 0) {
        colonna->addWidget(new VelTesto(vuoto, {17, 400}, velTextSecondary, contenuto));
        colonna->addSpacing(8);
    }
    for (PanoramicaRiga& riga : righe) {
        colonna->addWidget(new PanoramicaDivisore(contenuto));
        colonna->addWidget(new PanoramicaRigaDaFare(std::move(riga), contenuto));
    }
    colonna->addWidget(new PanoramicaDivisore(contenuto));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PanoramicaGruppo(titolo, azione, contenuto, this));
}

} // namespace vl::overview

#include "moc_panoramica_da_fare.cpp"
