#include "vl_studio/shared/date_time/vel_ora_picker.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/date_time/vel_data_ora.h"
#include "vl_studio/shared/date_time/vel_pezzo.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vl {

namespace {

QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

VelTesto* sezione(const QString& key)
{
    auto* label = new VelTesto(S::current().t(key), {11, 600}, velTextMuted);
    return label;
}

} // namespace

VelOraPicker::VelOraPicker(QTime initial, const QString& helpText, QWidget* parent)
    : QWidget(parent)
    , m_ora(initial.isValid() ? initial.hour() : 0)
    , m_minuto(initial.isValid() ? initial.minute() : 0)
    , m_testa(new VelTestaDataOra(helpText.isEmpty() ? S::current().t(QStringLiteral("data_ora.scegli_ora")) : helpText, 28))
    , m_ore(new VelGriglia(6, 4, 1.25))
    , m_minutiGrid(new VelGriglia(6, 4, 1.25))
    , m_tasti(new VelTastiDataOra)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vel_ora"));
    for (int m = 0; m < 60; m += 5)
        m_minuti.append(m);
    if (!m_minuti.contains(m_minuto)) {
        m_minuti.append(m_minuto);
        std::sort(m_minuti.begin(), m_minuti.end());
    }
    QList<VelPezzo*> hours;
    for (int h = 0; h < 24; ++h) {
        auto* tile = new VelPezzo(VelPezzo::Forma::tessera, dueCifre(h), QStringLiteral("vel_ora_%1").arg(h));
        connect(tile, &QAbstractButton::clicked, this, [this, h] {
            m_ora = h;
            refresh();
        });
        hours.append(tile);
    }
    m_ore->setCells(hours);
    QList<VelPezzo*> minutes;
    for (int m : m_minuti) {
        auto* tile = new VelPezzo(VelPezzo::Forma::tessera, dueCifre(m), QStringLiteral("vel_minuto_%1").arg(m));
        connect(tile, &QAbstractButton::clicked, this, [this, m] {
            m_minuto = m;
            refresh();
        });
        minutes.append(tile);
    }
    m_minutiGrid->setCells(minutes);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_testa);
    column->addSpacing(12);
    column->addWidget(sezione(QStringLiteral("data_ora.ora")));
    column->addSpacing(6);
    column->addWidget(m_ore);
    column->addSpacing(12);
    column->addWidget(sezione(QStringLiteral("data_ora.minuti")));
    column->addSpacing(6);
    column->addWidget(m_minutiGrid);
    column->addSpacing(14);
    column->addWidget(m_tasti);
    connect(m_tasti, &VelTastiDataOra::cancelled, this, &VelOraPicker::cancelled);
    connect(m_tasti, &VelTastiDataOra::confirmed, this, [this] { Q_EMIT chosen(scelta()); });
    refresh();
}

void VelOraPicker::refresh()
{
    m_testa->setValue(dueCifre(m_ora) + QLatin1Char(':') + dueCifre(m_minuto));
    const VelAspettoPezzo chosen{velAccent(this), velOnAccent(this), true};
    const VelAspettoPezzo other{velSurfaceVariant(this), velTextPrimary(this), false};
    for (int h = 0; h < m_ore->cells().size(); ++h)
        m_ore->cells()[h]->setAspetto(h == m_ora ? chosen : other);
    for (int i = 0; i < m_minutiGrid->cells().size(); ++i)
        m_minutiGrid->cells()[i]->setAspetto(m_minuti[i] == m_minuto ? chosen : other);
}

} // namespace vl

#include "moc_vel_ora_picker.cpp"
