#include "vl_studio/shared/date_time/vel_data_ora.h"

#include "platform/ui/overlay_host.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/date_time/vel_data_picker.h"
#include "vl_studio/shared/date_time/vel_ora_picker.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace vl {

namespace {

velplat::ModalOptions opzioniFinestra()
{
    velplat::ModalOptions options;
    options.barrierDismissible = true;
    options.placement = velplat::ModalPlacement::center();
    options.margin = 20;
    return options;
}

// The classic look's dialog around Qt's own control: cancel and done under it.
template<typename T>
QWidget* dialogoClassico(const QString& title, QWidget* control, std::function<T()> value,
                         velplat::ModalController<T>& controller)
{
    auto* cancel = new VelTastoPopup(S::current().t(QStringLiteral("common.cancel")), VelTastoPopup::Tipo::testo,
                                     std::nullopt, 0, QStringLiteral("vel_data_ora_annulla"));
    auto* done = new VelTastoPopup(S::current().t(QStringLiteral("data_ora.fatto")), VelTastoPopup::Tipo::pieno,
                                   std::nullopt, 0, QStringLiteral("vel_data_ora_fatto"));
    QObject::connect(cancel, &QAbstractButton::clicked, cancel, [&controller] { controller.dismiss(); });
    QObject::connect(done, &QAbstractButton::clicked, done, [&controller, value] { controller.close(value()); });
    return new VelDialogShell({.title = title, .content = control, .actions = {cancel, done}, .maxWidth = 360});
}

} // namespace

QDate velDataNelRange(QDate initial, QDate first, QDate last)
{
    if (initial < first)
        return first;
    if (initial > last)
        return last;
    return initial;
}

QCoro::Task<std::optional<QDate>> showVelData(QWidget* context, QDate initial, QDate first, QDate last,
                                              VelDataOraOpzioni opzioni)
{
    const QString help = opzioni.helpText;
    if (!opzioni.sempreNuovo && !VelAspetto::of(context).nuovo) {
        std::function<QWidget*(velplat::ModalController<QDate>&)> classic =
            [initial, first, last, help](velplat::ModalController<QDate>& controller) {
                auto* calendar = new QCalendarWidget;
                calendar->setObjectName(QStringLiteral("vel_data_classica"));
                calendar->setAccessibleName(help.isEmpty() ? S::current().t(QStringLiteral("data_ora.scegli_giorno")) : help);
                calendar->setDateRange(first, last);
                calendar->setSelectedDate(initial);
                calendar->setFirstDayOfWeek(Qt::Monday);
                std::function<QDate()> value = [calendar] { return calendar->selectedDate(); };
                return dialogoClassico<QDate>(calendar->accessibleName(), calendar, value, controller);
            };
        std::optional<QDate> chosen = co_await showVelDialogUntilGone<QDate>(context, classic);
        co_return chosen;
    }
    const QDate start = velDataNelRange(initial, first, last);
    velplat::OverlayHost* host = velplat::OverlayHost::of(context);
    std::function<QWidget*(velplat::ModalController<QDate>&)> build =
        [start, first, last, help](velplat::ModalController<QDate>& controller) {
            auto* picker = new VelDataPicker(start, first, last, help);
            QObject::connect(picker, &VelDataPicker::chosen, picker, [&controller](QDate day) { controller.close(day); });
            QObject::connect(picker, &VelDataPicker::cancelled, picker, [&controller] { controller.dismiss(); });
            return static_cast<QWidget*>(new VelAspettoNuovo(new VelFinestraDataOra(picker)));
        };
    std::optional<QDate> chosen = co_await host->showModal<QDate>(build, opzioniFinestra());
    co_return chosen;
}

QCoro::Task<std::optional<QTime>> showVelOra(QWidget* context, QTime initial, VelDataOraOpzioni opzioni)
{
    const QString help = opzioni.helpText;
    if (!opzioni.sempreNuovo && !VelAspetto::of(context).nuovo) {
        std::function<QWidget*(velplat::ModalController<QTime>&)> classic =
            [initial, help](velplat::ModalController<QTime>& controller) {
                auto* field = new QTimeEdit(initial);
                field->setObjectName(QStringLiteral("vel_ora_classica"));
                field->setDisplayFormat(QStringLiteral("HH:mm"));
                field->setAccessibleName(help.isEmpty() ? S::current().t(QStringLiteral("data_ora.scegli_ora")) : help);
                std::function<QTime()> value = [field] { return field->time(); };
                return dialogoClassico<QTime>(field->accessibleName(), field, value, controller);
            };
        std::optional<QTime> chosen = co_await showVelDialogUntilGone<QTime>(context, classic);
        co_return chosen;
    }
    velplat::OverlayHost* host = velplat::OverlayHost::of(context);
    std::function<QWidget*(velplat::ModalController<QTime>&)> build =
        [initial, help](velplat::ModalController<QTime>& controller) {
            auto* picker = new VelOraPicker(initial, help);
            QObject::connect(picker, &VelOraPicker::chosen, picker, [&controller](QTime time) { controller.close(time); });
            QObject::connect(picker, &VelOraPicker::cancelled, picker, [&controller] { controller.dismiss(); });
            return static_cast<QWidget*>(new VelAspettoNuovo(new VelFinestraDataOra(picker)));
        };
    std::optional<QTime> chosen = co_await host->showModal<QTime>(build, opzioniFinestra());
    co_return chosen;
}

VelFinestraDataOra::VelFinestraDataOra(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] {
        setMaximumWidth(maxWidth());
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("vel_data_ora_finestra"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addWidget(content);
    setMaximumWidth(maxWidth());
}

int VelFinestraDataOra::maxWidth() const
{
    // Larger text needs wider tiles: the frame widens with the text scale.
    return int(std::ceil(kMaxWidth * std::max(1.0, m_theme->theme()->textScale())));
}

QSize VelFinestraDataOra::sizeHint() const
{
    const int w = std::max(maxWidth(), layout()->minimumSize().width());
    return {w, layout()->heightForWidth(w) > 0 ? layout()->heightForWidth(w) : layout()->sizeHint().height()};
}

void VelFinestraDataOra::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurface(this)));
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}

VelTestaDataOra::VelTestaDataOra(const QString& label, double valueSize, QWidget* parent)
    : QWidget(parent)
    , m_label(new VelTesto(label, {13, 500}, velTextSecondary))
    , m_value(new VelTesto({}, {valueSize, 700, -0.3}, velTextPrimary))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_value);
    m_value->setObjectName(QStringLiteral("vel_data_ora_valore"));
}

void VelTestaDataOra::setValue(const QString& value)
{
    m_value->setText(value);
}

QString VelTestaDataOra::value() const
{
    return m_value->text();
}

VelTastiDataOra::VelTastiDataOra(QWidget* parent)
    : QWidget(parent)
    , m_cancel(new VelTastoPillola(VelTastoPillola::Tipo::testo, S::current().t(QStringLiteral("common.cancel")),
                                   QStringLiteral("vel_data_ora_annulla")))
    , m_done(new VelTastoPillola(VelTastoPillola::Tipo::pieno, S::current().t(QStringLiteral("data_ora.fatto")),
                                 QStringLiteral("vel_data_ora_fatto")))
{
    m_done->setMinimo({96, 40});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addWidget(m_done);
    connect(m_cancel, &QAbstractButton::clicked, this, &VelTastiDataOra::cancelled);
    connect(m_done, &QAbstractButton::clicked, this, &VelTastiDataOra::confirmed);
}

} // namespace vl

#include "moc_vel_data_ora.cpp"
