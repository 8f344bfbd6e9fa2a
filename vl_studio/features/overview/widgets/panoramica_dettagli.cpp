#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

constexpr int kPaddingDettagli = 12;

} // namespace

PanoramicaDivisore::PanoramicaDivisore(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new VelThemeLink(this, [this] { update(); });
}

void PanoramicaDivisore::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velBorder(this)));
}

PanoramicaDettagli::PanoramicaDettagli(std::vector<PanoramicaDettaglio> voci, QWidget* parent)
    : QWidget(parent)
    , m_voci(std::move(voci))
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    for (const PanoramicaDettaglio& voce : m_voci) {
        colonna->addWidget(new PanoramicaDivisore(this));
        auto* riga = new QHBoxLayout;
        riga->setContentsMargins(0, kPaddingDettagli, 0, kPaddingDettagli);
        riga->setSpacing(kPaddingDettagli);
        auto* etichetta = new VelTesto(voce.etichetta, {17, 400}, velTextSecondary, this);
        auto* valore = new VelTesto(voce.valore, {17, 600}, velTextPrimary, this);
        valore->setMaxLines(1);
        valore->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        riga->addWidget(etichetta, 1);
        riga->addWidget(valore, 0, Qt::AlignTop);
        colonna->addLayout(riga);
    }
    colonna->addWidget(new PanoramicaDivisore(this));
}

} // namespace vl::overview

#include "moc_panoramica_dettagli.cpp"
