#include "vl_studio/shared/page/vel_page_header.h"

#include "platform/ui/after_frame.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/page/layout_breakpoints.h"
#include "vl_studio/shared/kit/vel_tasto_nero.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/page/vel_tasto_altro.h"
#include "vl_studio/shared/page/vel_pillole_sezione.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/page/vel_titolo_pagina.h"
#include "vl_studio/shared/page/vel_window_watch.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace vl {

namespace {

constexpr int kGap = 8;
constexpr int kPilloleGap = 12;
constexpr std::chrono::milliseconds kTitoloDurata{250};

std::function<std::function<void()>(const QWidget*)>& guidaLookup()
{
    static std::function<std::function<void()>(const QWidget*)> fn;
    return fn;
}

std::function<void()>& provaGuidata()
{
    static std::function<void()> fn;
    return fn;
}

std::function<void(QWidget*, const QString&, const QString&)>& infoDialog()
{
    static std::function<void(QWidget*, const QString&, const QString&)> fn;
    return fn;
}

VelIconButton* tastoGuida(const std::function<void()>& riapri)
{
    auto* button = new VelIconButton(QStringLiteral("help_outline"), 20, S::current().t(QStringLiteral("tutorial.rivedi")),
                                     QStringLiteral("vel_page_header_tutorial"));
    button->setLato(36);
    QObject::connect(button, &QAbstractButton::clicked, button, riapri);
    return button;
}

} // namespace

void VelPageHeader::setGuidaLookup(std::function<std::function<void()>(const QWidget*)> lookup)
{
    guidaLookup() = std::move(lookup);
}

void VelPageHeader::setProvaGuidataOpener(std::function<void()> opener)
{
    provaGuidata() = std::move(opener);
}

void VelPageHeader::setInfoDialog(std::function<void(QWidget*, const QString&, const QString&)> show)
{
    infoDialog() = std::move(show);
}

VelPageHeader::VelPageHeader(VelPageHeaderDati dati, QWidget* extra, QWidget* farRight, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
    , m_extra(extra)
    , m_farRight(farRight)
    , m_titleAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("vel_page_header"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_extra) {
        m_extra->setParent(this);
        m_extra->hide();
    }
    if (m_farRight) {
        m_farRight->setParent(this);
        m_farRight->hide();
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_titleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (m_titolo)
            m_titolo->setT(v.toDouble());
    });
    new VelWindowWatch(this, [this] { refresh(); });
    refresh();
}

VelPageHeader::~VelPageHeader()
{
    disconnect(m_barraConnection);
    disconnect(m_frameConnection);
    // The hand-overs are undone after the frame, through the section bar that outlives us.
    QPointer<VelCodaSlot> slot = m_tailSlot;
    QPointer<QWidget> tail = m_tail;
    QPointer<VelSegnale> signal = m_pillsSignal;
    if (tail && tail->parentWidget() == this)
        tail->setParent(nullptr);
    if (m_barra && !m_barra->isClosing()) {
        velplat::afterFrame(m_barra, [slot, tail, signal] {
            if (slot && slot->tiene(tail))
                slot->svuota();
            delete tail.data();
            if (signal)
                signal->set(false);
        });
    } else {
        delete tail.data();
    }
}

VelPageHeaderIntorno VelPageHeader::intorno()
{
    VelPageHeaderIntorno around;
    around.narrow = !isWideLayout(window()->size());
    around.width = width() > 0 ? width() : 1000;
    if (m_barra) {
        around.section = true;
        around.sectionTitle = m_barra->sectionTitle();
        around.barOpen = m_barra->barOpen();
        around.sectionPills = m_barra->pills().has_value() && m_barra->pillsInHeader();
    }
    const bool own = around.section && around.sectionTitle == m_dati.title;
    VelTestataTelefono* frame = (around.narrow && (!around.section || own)) ? VelTestataTelefono::maybeOf(this) : nullptr;
    around.phoneFrame = frame != nullptr;
    if (guidaLookup())
        around.guide = guidaLookup()(this);
    around.tour = provaGuidata();
    if (m_dati.helpText) {
        QPointer<VelPageHeader> guard(this);
        around.help = [guard] {
            if (!guard)
                return;
            if (infoDialog())
                infoDialog()(guard, guard->m_dati.title, *guard->m_dati.helpText);
            else
                qWarning() << "[pagina] no information dialog to show the help with";
        };
    }
    return around;
}

void VelPageHeader::rebindBarra()
{
    VelBarraDiSezione* barra = VelBarraDiSezione::maybeOf(this);
    if (barra == m_barra)
        return;
    disconnect(m_barraConnection);
    m_barra = barra;
    if (m_barra)
        m_barraConnection = connect(m_barra, &VelBarraDiSezione::changed, this, &VelPageHeader::refresh);
}

void VelPageHeader::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    rebindBarra();
    VelPageHeaderPlan plan = velPageHeaderPlan(m_dati, intorno());
    const bool same = m_built && plan.sameShape(m_plan);
    m_plan = std::move(plan);
    if (same) {
        if (m_altro)
            m_altro->setEntries(m_plan.overflow);
        if (m_pills && m_barra && m_barra->pills())
            m_pills->setSelectedId(m_barra->pills()->selectedId);
    } else {
        rebuild();
    }
    // Each build registers again: the last header built holds the frame's refresh.
    VelTestataTelefono* frame = m_plan.frame ? VelTestataTelefono::maybeOf(this) : nullptr;
    followFrame(frame);
    m_refreshing = false;
}

void VelPageHeader::followFrame(VelTestataTelefono* frame)
{
    if (frame != m_frame) {
        disconnect(m_frameConnection);
        m_frame = frame;
        if (m_frame) {
            m_frameConnection = connect(m_frame, &VelTestataTelefono::scrolledChanged, this, [this](bool scrolled) {
                if (!m_titolo)
                    return;
                const auto duration = VelMovimento::per(this, kTitoloDurata);
                m_titleAnimation->stop();
                if (duration.count() <= 0) {
                    m_titolo->setT(scrolled ? 1 : 0);
                    return;
                }
                m_titleAnimation->setStartValue(m_titolo->t());
                m_titleAnimation->setEndValue(scrolled ? 1.0 : 0.0);
                m_titleAnimation->setEasingCurve(QEasingCurve::InOutCubic);
                m_titleAnimation->setDuration(static_cast<int>(duration.count()));
                m_titleAnimation->start();
            });
        }
    }
    if (!m_frame) {
        delete m_registra;
        m_registra = nullptr;
        return;
    }
    if (!m_registra)
        m_registra = new VelRegistraTestata(this, m_frame, m_dati.onRefresh);
    else
        m_registra->aggiorna(m_frame, m_dati.onRefresh);
}

void VelPageHeader::releaseTail()
{
    QPointer<VelCodaSlot> slot = m_tailSlot;
    QPointer<QWidget> tail = m_tail;
    m_tail = nullptr;
    if (!tail)
        return;
    // Anchored on the section bar: the header may be gone before the frame ends.
    const bool viaBarra = m_barra && !m_barra->isClosing();
    velplat::afterFrame(viaBarra ? static_cast<QWidget*>(m_barra.data()) : this, [slot, tail] {
        if (slot && slot->tiene(tail))
            slot->svuota();
        delete tail.data();
    });
}

void VelPageHeader::setPillsSignal(bool on)
{
    QPointer<VelSegnale> signal = on ? (m_barra ? m_barra->pillsInHeader() : nullptr) : m_pillsSignal.data();
    if (on)
        m_pillsSignal = signal;
    else
        m_pillsSignal = nullptr;
    if (!signal)
        return;
    velplat::afterFrame(this, [signal, on] {
        if (signal)
            signal->set(on);
    });
}

void VelPageHeader::rebuild()
{
    const bool hadPills = m_pillsSignal != nullptr;
    releaseTail();
    if (m_extra) {
        m_extra->hide();
        m_extra->setParent(this);
    }
    if (m_farRight) {
        m_farRight->hide();
        m_farRight->setParent(this);
    }
    delete m_body;
    m_titolo = nullptr;
    m_altro = nullptr;
    m_pills = nullptr;
    m_built = true;

    QWidget* row = buildRow();
    if (m_plan.pills && m_barra && m_barra->pills()) {
        m_body = new QWidget(this);
        auto* column = new QVBoxLayout(m_body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(row);
        column->addSpacing(kPilloleGap);
        m_pills = new VelPilloleSezione(*m_barra->pills(), 0, m_body);
        column->addWidget(m_pills);
        if (!hadPills)
            setPillsSignal(true);
    } else {
        m_body = row;
        row->setParent(this);
        if (hadPills)
            setPillsSignal(false);
    }
    layout()->addWidget(m_body);
    if (m_plan.dockedInBar && m_barra && m_barra->tailSlot()) {
        m_tailSlot = m_barra->tailSlot();
        m_tail = buildTail();
        QPointer<QWidget> tail = m_tail;
        QPointer<VelCodaSlot> slot = m_tailSlot;
        velplat::afterFrame(this, [this, tail, slot] {
            if (tail && slot && tail == m_tail)
                slot->metti(tail);
        });
    }
}

QWidget* VelPageHeader::buildTitleCell()
{
    if (!m_plan.narrow) {
        QString text = m_dati.title;
        QString suffix;
        if (m_plan.dockedInBar)
            text = m_dati.subtitle.value_or(m_dati.title);
        else if (m_dati.subtitle)
            suffix = QStringLiteral("  \u00B7  ") + *m_dati.subtitle;
        m_titolo = new VelTitoloPagina(text, suffix, false);
        m_titolo->setObjectName(QStringLiteral("vel_page_header_titolo"));
        return m_titolo;
    }
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titolo = new VelTitoloPagina(m_dati.title, {}, true, cell);
    m_titolo->setObjectName(QStringLiteral("vel_page_header_titolo_stretto"));
    VelTestataTelefono* frame = m_plan.frame ? VelTestataTelefono::maybeOf(this) : nullptr;
    m_titolo->setT(frame && frame->isScrolled() ? 1 : 0);
    column->addWidget(m_titolo);
    if (m_dati.subtitleOnPhone && m_dati.subtitle) {
        auto* sub = new VelTesto(*m_dati.subtitle, {14}, velTextSecondary, cell);
        sub->setObjectName(QStringLiteral("vel_page_header_voce_telefono"));
        sub->setMaxLines(1);
        column->addWidget(sub);
    }
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return cell;
}

QWidget* VelPageHeader::buildRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleCell(), 1);
    if (m_plan.iconButtons) {
        for (const VelPageHeaderAction& action : m_dati.iconActions) {
            auto* button = new VelIconButton(action.icon, 20, action.label, action.key, row);
            button->setLato(40);
            button->setColore(velTextSecondary);
            connect(button, &QAbstractButton::clicked, button, [fn = action.onTap] {
                if (fn)
                    fn();
            });
            layout->addWidget(button);
        }
    }
    if (m_plan.extra && m_extra) {
        layout->addSpacing(kGap);
        layout->addWidget(m_extra);
        m_extra->show();
    }
    const VelPageHeaderIntorno around = intorno();
    if (m_plan.quickGuideInRow && around.guide)
        layout->addWidget(tastoGuida(around.guide));
    if (m_dati.primaryAction) {
        layout->addSpacing(kGap);
        auto* wrapper = new QWidget(row);
        wrapper->setObjectName(QStringLiteral("vel_page_header_principale"));
        auto* wrap = new QHBoxLayout(wrapper);
        wrap->setContentsMargins(0, 0, 0, 0);
        const QString icon = m_dati.primaryIcon.isEmpty() ? QStringLiteral("add") : m_dati.primaryIcon;
        auto* primary = new VelTastoNero(m_dati.primaryLabel, icon, m_plan.compact || m_dati.primaryIconOnly,
                                         m_dati.primaryKey, wrapper);
        connect(primary, &QAbstractButton::clicked, primary, [fn = m_dati.primaryAction] { fn(); });
        wrap->addWidget(primary);
        layout->addWidget(wrapper);
    }
    if (m_farRight) {
        layout->addWidget(m_farRight);
        m_farRight->show();
    }
    if (!m_plan.dockedInBar && !m_plan.overflow.empty()) {
        layout->addSpacing(kGap);
        m_altro = new VelTastoAltro(m_plan.overflow, row);
        layout->addWidget(m_altro);
    }
    return row;
}

QWidget* VelPageHeader::buildTail()
{
    auto* tail = new QWidget(this);
    tail->setObjectName(QStringLiteral("vel_page_header_coda"));
    tail->hide();
    auto* layout = new QHBoxLayout(tail);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const VelPageHeaderIntorno around = intorno();
    if (around.guide)
        layout->addWidget(tastoGuida(around.guide));
    if (!m_plan.overflow.empty()) {
        if (around.guide)
            layout->addSpacing(kGap);
        layout->addWidget(new VelTastoAltro(m_plan.overflow, tail));
    }
    layout->addStretch();
    return tail;
}

void VelPageHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refresh();
}

bool VelPageHeader::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        refresh();
    return QWidget::event(event);
}

} // namespace vl

#include "moc_vel_page_header.cpp"
