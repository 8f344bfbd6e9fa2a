#include "vl_studio/shared/sites/rareve_dede_switcher.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

namespace {

// The name a location goes by: its label, or its name when it has none.
QString titoloSede(const VoceSede& sede)
{
    return sede.label.isEmpty() ? sede.name : sede.label;
}

void dipingiTocco(QWidget* widget, bool down, bool hover)
{
    if (!down && !hover)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = QColor::fromRgba(velTextPrimary(widget));
    tint.setAlphaF(down ? 0.10f : 0.05f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(widget->rect()), 10, 10);
}

} // namespace

RareveDedeSwitcher::RareveDedeSwitcher(PortaSedi porta, bool compact, QWidget* parent)
    : QAbstractButton(parent)
    , m_porta(std::move(porta))
    , m_compact(compact)
    , m_icon(new QLabel)
    , m_label(new VelTesto({}, {compact ? 12.0 : 13.0, 500}, velTextSecondary))
    , m_arrow(new QLabel)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("rareve_dede_switcher"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    // 4 px (compact) or 6 px below what precedes it, then the chip's own 4 px.
    row->setContentsMargins(4, (compact ? 4 : 6) + 4, 4, 4);
    row->setSpacing(0);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    m_label->setMaxLines(1);
    // As wide as the label when there is room; narrower, it ends in an ellipsis.
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    for (QLabel* label : {m_icon, m_arrow})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [this] { velplat::start(openPicker()); });
    if (m_porta.ascolta) {
        QPointer<RareveDedeSwitcher> self(this);
        m_ascolto = m_porta.ascolta([self] {
            if (self)
                self->refresh();
        });
    }
    refresh();
}

QString RareveDedeSwitcher::shownLabel() const
{
    return m_label->text();
}

void RareveDedeSwitcher::refresh()
{
    const std::optional<VistaSedi> vista = m_porta.vista ? m_porta.vista() : std::nullopt;
    const bool owner = m_porta.isStudioOwner && m_porta.isStudioOwner();
    const bool shown = vista && vista->visibile() && owner;
    setVisible(shown);
    if (!shown)
        return;
    const QString title = vista->currentSede() ? titoloSede(*vista->currentSede()) : QString();
    m_label->setText(title);
    setAccessibleName(S::current().t(QStringLiteral("settings.multi_sede_switch_title")) + QStringLiteral(": ") + title);
    m_icon->setPixmap(velIcon(VelIcone::storefront, QColor::fromRgba(velTextSecondary(this)), 14));
    m_icon->setFixedSize(14, 14);
    m_arrow->setPixmap(velIcon(VelIcone::arrowDropDown, QColor::fromRgba(velTextMuted(this)), 18));
    m_arrow->setFixedSize(18, 18);
    updateGeometry();
}

QSize RareveDedeSwitcher::sizeHint() const
{
    return layout()->sizeHint();
}

QSize RareveDedeSwitcher::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void RareveDedeSwitcher::paintEvent(QPaintEvent*)
{
    dipingiTocco(this, isDown(), underMouse() || hasFocus());
}

QCoro::Task<> RareveDedeSwitcher::openPicker()
{
    const std::optional<VistaSedi> vista = m_porta.vista ? m_porta.vista() : std::nullopt;
    if (!vista || vista->sedi.isEmpty())
        co_return;
    const QString current = vista->currentStudioId;
    const QString highlighted = vista->currentSede() ? vista->currentSede()->studioId : QString();
    PortaSedi porta = m_porta;
    QPointer<RareveDedeSwitcher> self(this);
    VelPanelBuilder<QString> build = [sedi = vista->sedi, highlighted](velplat::ModalController<QString>& panel) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(16, 16, 16, 8);
        column->setSpacing(4);
        auto* title = new VelTesto(S::current().t(QStringLiteral("settings.multi_sede_switch_title")), {16, 700},
                                   velTextPrimary);
        column->addWidget(title);
        column->addSpacing(4);
        for (const VoceSede& sede : sedi) {
            auto* row = new RigaSede(sede, sede.studioId == highlighted);
            QObject::connect(row, &QAbstractButton::clicked, row, [&panel, id = sede.studioId] { panel.close(id); });
            column->addWidget(row);
        }
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(list);
        list->setAutoFillBackground(false);
        scroll->setMinimumHeight(std::min(list->sizeHint().height(), 480));
        return static_cast<QWidget*>(scroll);
    };
    std::optional<QString> chosen = co_await showVelPanel<QString>(this, build, {});
    if (!self || !chosen || *chosen == current)
        co_return;
    // Choosing a row is the decision: no further question.
    bool switched = false;
    if (porta.switchSede)
        switched = co_await porta.switchSede(*chosen);
    if (!self)
        co_return;
    const PortaAvvisi avvisi = PortaAvvisi::di(self);
    if (switched) {
        if (velplat::Router* router = routerDi(self))
            router->go(QStringLiteral("/"));
        avvisi.mostra(S::current().t(QStringLiteral("settings.multi_sede_switched")));
        co_return;
    }
    const QString error = porta.erroreSessione ? porta.erroreSessione() : QString();
    avvisi.mostra(error.isEmpty() ? S::current().t(QStringLiteral("common.error")) : error, {.errore = true});
}

RigaSede::RigaSede(const VoceSede& sede, bool current, QWidget* parent)
    : QAbstractButton(parent)
    , m_sede(sede)
    , m_current(current)
    , m_icon(new QLabel)
    , m_title(new VelTesto(titoloSede(sede), {15, current ? 700 : 500}, velTextPrimary))
    , m_subtitle(new VelTesto(sede.name, {12, 400}, velTextMuted))
    , m_check(new QLabel)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vel_sede_") + sede.studioId);
    setAccessibleName(titoloSede(sede));
    setAccessibleDescription(sede.name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(14);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    for (QWidget* part : std::initializer_list<QWidget*>{m_icon, m_title, m_subtitle, m_check})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle->setVisible(!sede.name.isEmpty());
    m_check->setVisible(current);
    refresh();
}

void RigaSede::refresh()
{
    const QRgb iconColour = m_current ? velAccent(this) : velTextSecondary(this);
    m_icon->setPixmap(velIcon(m_sede.primary ? VelIcone::homeWork : VelIcone::store, QColor::fromRgba(iconColour), 24));
    m_icon->setFixedSize(24, 24);
    m_check->setPixmap(velIcon(VelIcone::checkCircleFilled, QColor::fromRgba(velAccent(this)), 20));
    m_check->setFixedSize(20, 20);
}

QSize RigaSede::sizeHint() const
{
    return layout()->sizeHint();
}

void RigaSede::paintEvent(QPaintEvent*)
{
    dipingiTocco(this, isDown(), underMouse() || hasFocus());
}

} // namespace vl

#include "moc_rareve_dede_switcher.cpp"
