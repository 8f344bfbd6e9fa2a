#include "vl_studio/shared/date_time/vel_data_picker.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/date_time/testi_data_ora.h"
#include "vl_studio/shared/date_time/vel_data_ora.h"
#include "vl_studio/shared/date_time/vel_pezzo.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vl {

namespace {

VelTastoPillola* tastoMese(const QString& icon, const QString& tooltipKey, const QString& key)
{
    const QString tip = S::current().t(tooltipKey);
    auto* button = new VelTastoPillola(VelTastoPillola::Tipo::testo, QString(), key);
    button->setIcona(icon, 22);
    button->setMinimo({32, 32});
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace

VelDataPicker::VelDataPicker(QDate initial, QDate first, QDate last, const QString& helpText, QWidget* parent)
    : QWidget(parent)
    , m_first(first)
    , m_last(last)
    , m_scelto(initial)
    , m_mese(QDate(initial.year(), initial.month(), 1))
    , m_testa(new VelTestaDataOra(helpText.isEmpty() ? S::current().t(QStringLiteral("data_ora.scegli_giorno")) : helpText, 20))
    , m_meseLabel(new VelTesto({}, {15, 600}, velTextPrimary))
    , m_prev(tastoMese(VelIcone::chevronLeft, QStringLiteral("data_ora.mese_prima"), QStringLiteral("vel_data_mese_prima")))
    , m_next(tastoMese(VelIcone::chevronRight, QStringLiteral("data_ora.mese_dopo"), QStringLiteral("vel_data_mese_dopo")))
    , m_griglia(new VelGriglia(7, 2, 1.0))
    , m_oggi(new VelTastoPillola(VelTastoPillola::Tipo::testo, S::current().t(QStringLiteral("data_ora.oggi")),
                                 QStringLiteral("vel_data_oggi")))
    , m_tasti(new VelTastiDataOra)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vel_data"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_testa);
    column->addSpacing(14);

    auto* monthRow = new QHBoxLayout;
    monthRow->setSpacing(0);
    monthRow->addWidget(m_meseLabel, 1, Qt::AlignVCenter);
    monthRow->addWidget(m_prev);
    monthRow->addWidget(m_next);
    column->addLayout(monthRow);
    column->addSpacing(4);

    auto* weekRow = new QHBoxLayout;
    weekRow->setSpacing(2);
    for (const QString& name : velGiorniCorti()) {
        auto* day = new VelTesto(name, {11, 600}, velTextMuted);
        day->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        day->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_giorni.append(day);
        weekRow->addWidget(day, 1);
    }
    column->addLayout(weekRow);
    column->addSpacing(4);
    column->addWidget(m_griglia);
    column->addSpacing(6);
    m_oggi->setMinimo({0, 36});
    column->addWidget(m_oggi, 0, Qt::AlignLeft);
    column->addSpacing(4);
    column->addWidget(m_tasti);

    connect(m_prev, &QAbstractButton::clicked, this, [this] { sposta(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { sposta(1); });
    connect(m_oggi, &QAbstractButton::clicked, this, [this] {
        const QDate today = QDate::currentDate();
        m_mese = QDate(today.year(), today.month(), 1);
        buildMonth();
        scegli(today);
    });
    connect(m_tasti, &VelTastiDataOra::cancelled, this, &VelDataPicker::cancelled);
    connect(m_tasti, &VelTastiDataOra::confirmed, this, [this] { Q_EMIT chosen(m_scelto); });
    buildMonth();
}

bool VelDataPicker::fuori(QDate day) const
{
    return day < m_first || day > m_last;
}

QStringList VelDataPicker::weekdayNames() const
{
    QStringList names;
    for (const VelTesto* day : m_giorni)
        names.append(day->text());
    return names;
}

VelPezzo* VelDataPicker::cella(int day) const
{
    return m_griglia->findChild<VelPezzo*>(QStringLiteral("vel_data_giorno_%1").arg(day));
}

void VelDataPicker::sposta(int months)
{
    m_mese = m_mese.addMonths(months);
    buildMonth();
}

void VelDataPicker::scegli(QDate day)
{
    if (fuori(day))
        return;
    m_scelto = day;
    refresh();
}

void VelDataPicker::buildMonth()
{
    QList<VelPezzo*> cells;
    const int count = m_mese.daysInMonth();
    for (int d = 1; d <= count; ++d) {
        const QDate day(m_mese.year(), m_mese.month(), d);
        auto* cell = new VelPezzo(VelPezzo::Forma::cerchio, QString::number(d), QStringLiteral("vel_data_giorno_%1").arg(d));
        cell->setAccessibleName(velDataLunga(day));
        connect(cell, &QAbstractButton::clicked, this, [this, day] { scegli(day); });
        cells.append(cell);
    }
    // Monday is weekday 1: a month starting on Monday has no empty places.
    m_griglia->setCells(cells, m_mese.dayOfWeek() - 1);
    refresh();
}

void VelDataPicker::refresh()
{
    m_testa->setValue(velDataLunga(m_scelto));
    m_meseLabel->setText(velMeseAnno(m_mese));
    m_prev->setColori(std::nullopt, velAccent(this));
    m_next->setColori(std::nullopt, velAccent(this));
    m_prev->setEnabled(m_mese.addDays(-1) >= m_first);
    m_next->setEnabled(m_mese.addMonths(1) <= m_last);
    const QDate today = QDate::currentDate();
    m_oggi->setColori(std::nullopt, velAccent(this));
    m_oggi->setEnabled(!fuori(today));
    const QRgb accent = velAccent(this);
    for (VelPezzo* cell : m_griglia->cells()) {
        const QDate day(m_mese.year(), m_mese.month(), cell->text().toInt());
        VelAspettoPezzo aspetto;
        if (day == m_scelto) {
            aspetto = {accent, velOnAccent(this), true};
        } else if (fuori(day)) {
            QColor muted = QColor::fromRgba(velTextMuted(this));
            muted.setAlphaF(muted.alphaF() * 0.45f);
            aspetto = {0, muted.rgba(), day == today};
        } else if (day == today) {
            aspetto = {0, accent, true};
        } else {
            aspetto = {0, velTextPrimary(this), false};
        }
        cell->setAspetto(aspetto);
        cell->setEnabled(!fuori(day));
    }
}

} // namespace vl

#include "moc_vel_data_picker.cpp"
