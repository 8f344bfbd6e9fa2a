#include "vl_studio/shared/panels/vel_tasti_pannello.h"

#include "platform/ui/modal_layer.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QEvent>

namespace vl {

namespace {

constexpr int kGap = 8;

} // namespace

VelTastiPannello::VelTastiPannello(VelTastiPannelloDati dati, QWidget* parent)
    : QWidget(parent)
    , m_leading(dati.leading)
    , m_reason(new VelTesto(dati.reason, {12, 400}, velTextMuted, this))
    , m_cancel(new VelTastoPillola(VelTastoPillola::Tipo::testo, S::current().t(QStringLiteral("common.cancel")),
                                   QStringLiteral("vel_pannello_annulla"), this))
    , m_confirm(new VelTastoPillola(VelTastoPillola::Tipo::pieno,
                                    dati.confirmLabel.isEmpty() ? S::current().t(QStringLiteral("common.confirm"))
                                                                : dati.confirmLabel,
                                    QStringLiteral("vel_pannello_conferma"), this))
{
    setObjectName(QStringLiteral("vel_tasti_pannello"));
    if (m_leading)
        m_leading->setParent(this);
    m_reason->setObjectName(QStringLiteral("vel_pannello_motivo_spento"));
    m_reason->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_confirm->setMinimo({112, 40});
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (auto* layer = velplat::ModalLayer::of(this))
            layer->attemptClose();
    });
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_onConfirm)
            m_onConfirm();
    });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setReason(dati.reason);
    setOnConfirm(std::move(dati.onConfirm));
    setConfirmBusy(dati.confirmBusy);
    setCancelEnabled(dati.cancelEnabled);
}

void VelTastiPannello::setReason(const QString& reason)
{
    m_reason->setText(reason);
    m_reason->setVisible(!reason.isEmpty());
    updateGeometry();
    place(width(), true);
}

void VelTastiPannello::setOnConfirm(std::function<void()> onConfirm)
{
    m_onConfirm = std::move(onConfirm);
    m_confirm->setEnabled(bool(m_onConfirm));
}

void VelTastiPannello::setConfirmBusy(bool busy)
{
    m_confirm->setBusy(busy, 18);
}

void VelTastiPannello::setCancelEnabled(bool enabled)
{
    m_cancel->setEnabled(enabled);
}

int VelTastiPannello::place(int width, bool apply) const
{
    int y = 0;
    if (!m_reason->text().isEmpty()) {
        const int h = m_reason->heightForWidth(width);
        if (apply)
            m_reason->setGeometry(0, 0, width, h);
        y = h + kGap;
    }
    const QSize cancel = m_cancel->sizeHint();
    const QSize confirmHint = m_confirm->sizeHint();
    const int rowH = std::max(cancel.height(), confirmHint.height());
    const int buttonsMin = cancel.width() + kGap + m_confirm->minimumSizeHint().width();
    int rowX = 0;
    int rowTop = y;
    int height = y + rowH;
    if (m_leading) {
        const QSize lead = m_leading->sizeHint();
        const int fullRow = lead.width() + kGap + cancel.width() + kGap + confirmHint.width();
        // From 480 px they share the row, unless larger text would leave a label cut there.
        if (width >= kRigaDa && fullRow <= width) {
            const int leadW = std::max(0, std::min(lead.width(), width - kGap - buttonsMin));
            const int shared = std::max(lead.height(), rowH);
            if (apply)
                m_leading->setGeometry(0, y + (shared - lead.height()) / 2, leadW, lead.height());
            rowX = leadW + kGap;
            rowTop = y + (shared - rowH) / 2;
            height = y + shared;
        } else {
            if (apply)
                m_leading->setGeometry(0, y, std::min(lead.width(), width), lead.height());
            rowTop = y + lead.height() + kGap;
            height = rowTop + rowH;
        }
    }
    if (apply) {
        const int rowW = width - rowX;
        const int confirmW = std::max(m_confirm->minimumSizeHint().width(),
                                      std::min(confirmHint.width(), rowW - cancel.width() - kGap));
        const int confirmX = width - confirmW;
        m_confirm->setGeometry(confirmX, rowTop + (rowH - confirmHint.height()) / 2, confirmW, confirmHint.height());
        m_cancel->setGeometry(confirmX - kGap - cancel.width(), rowTop + (rowH - cancel.height()) / 2, cancel.width(),
                              cancel.height());
    }
    return height;
}

QSize VelTastiPannello::sizeHint() const
{
    int w = m_cancel->sizeHint().width() + kGap + m_confirm->sizeHint().width();
    if (m_leading)
        w += m_leading->sizeHint().width() + kGap;
    w = std::max(w, m_reason->text().isEmpty() ? 0 : m_reason->sizeHint().width());
    return {w, place(w, false)};
}

QSize VelTastiPannello::minimumSizeHint() const
{
    const int w = m_cancel->sizeHint().width() + kGap + m_confirm->minimumSizeHint().width();
    return {w, place(w, false)};
}

int VelTastiPannello::heightForWidth(int width) const
{
    return place(width, false);
}

void VelTastiPannello::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(width(), true);
}

bool VelTastiPannello::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        place(width(), true);
        updateGeometry();
    }
    return QWidget::event(event);
}

} // namespace vl

#include "moc_vel_tasti_pannello.cpp"
