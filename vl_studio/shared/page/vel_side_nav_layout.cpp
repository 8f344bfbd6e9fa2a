#include "vl_studio/shared/page/vel_side_nav_layout.h"

#include "platform/state/widget_watch.h"
#include "vl_studio/shared/page/layout_breakpoints.h"
#include "vl_studio/shared/page/left_nav_width_notifier.h"
#include "vl_studio/shared/page/section_nav_collapsed_notifier.h"
#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/page/vel_linea_barra.h"
#include "vl_studio/shared/page/vel_pillole_sezione.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/page/vel_window_watch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr int kTelefonoLato = 600;
constexpr int kPilloleInset = 16;
constexpr int kPilloleSopra = 8;

// Dims the content under the open overlay navigation; a press anywhere closes it.
class Velo : public QWidget {
public:
    Velo(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("vel_side_panel_velo"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(std::lround(0.45 * 255))));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

VelSideNavLayout::VelSideNavLayout(velplat::ProviderContainer& container, std::vector<VelSideNavItem> items,
                                   const QString& selectedId, std::function<void(const QString&)> onSelect,
                                   QWidget* content, const QString& sectionTitle, QWidget* footer, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_items(std::move(items))
    , m_selectedId(selectedId)
    , m_onSelect(std::move(onSelect))
    , m_sectionTitle(sectionTitle)
    , m_tailSlot(new VelCodaSlot(this))
    , m_pillsInHeader(new VelSegnale(this))
    , m_barra(new VelBarraDiSezione(this))
    , m_column(new QWidget)
    , m_pillsBox(new QWidget(m_column))
    , m_nav(new VelSideNav(m_items, m_selectedId, true, sectionTitle, kLarghezzaSovrapposta, this))
    , m_linea(new VelLineaBarra(QStringLiteral("barra_sezione_linea"), this))
    , m_velo(new Velo([this] { apri(false); }, this))
{
    setObjectName(QStringLiteral("vel_side_nav_layout"));
    m_barra->setObjectName(QStringLiteral("vel_side_nav_contenuto"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* pills = new QVBoxLayout(m_pillsBox);
    pills->setContentsMargins(0, kPilloleSopra, 0, 0);
    column->addWidget(m_pillsBox);
    if (content)
        column->addWidget(content, 1);
    m_barra->setContent(m_column);
    m_nav->setObjectName(QStringLiteral("vel_side_nav_barra"));
    if (footer)
        m_nav->setFooter(footer);
    m_velo->hide();
    m_linea->hide();

    connect(m_nav, &VelSideNav::selected, this, &VelSideNavLayout::selezionato);
    connect(m_nav, &VelSideNav::toggled, this, [this] { apri(!isOpen()); });
    connect(m_nav, &VelSideNav::drawnWidthChanged, this, &VelSideNavLayout::disponi);
    connect(m_linea, &VelLineaBarra::dragged, this, [this](double distanza) {
        m_container.readNotifier(leftNavWidthProvider(m_sectionTitle)).resize(distanza);
    });
    connect(m_linea, &VelLineaBarra::resetRequested, this,
            [this] { m_container.readNotifier(leftNavWidthProvider(m_sectionTitle)).reimposta(); });
    connect(m_pillsInHeader, &VelSegnale::changed, this, [this](bool) { refresh(); });

    new VelWindowWatch(this, [this] { refresh(); });
    velplat::watchFromWidget(this, m_container, leftNavWidthProvider(m_sectionTitle), [this](const double& width) {
        m_storedWidth = width;
        refresh();
    });
    velplat::watchFromWidget(this, m_container, sectionNavCollapsedProvider, [this](const bool& collapsed) {
        m_collapsed = collapsed;
        refresh();
    });
}

VelSideNavLayout::~VelSideNavLayout()
{
    // The content (and its page header) goes first, while the slot and signal still exist.
    delete m_barra;
    m_barra = nullptr;
}

VelDisposizioneSezione VelSideNavLayout::disposizionePer(const QSize& window, int width)
{
    if (std::min(window.width(), window.height()) < kTelefonoLato)
        return VelDisposizioneSezione::telefono;
    if (!isTabletPortraitLayout(window) && width - kPannello >= kContenutoMinimo)
        return VelDisposizioneSezione::affiancata;
    return VelDisposizioneSezione::sovrapposta;
}

int VelSideNavLayout::larghezzaAffiancata(double stored, int layoutWidth)
{
    const int massima = std::clamp(layoutWidth - kContenutoMinimo, kPannello, kLarghezzaMassima);
    return std::clamp(static_cast<int>(std::lround(stored)), kPannello, massima);
}

bool VelSideNavLayout::isOpen() const
{
    switch (m_disposizione) {
    case VelDisposizioneSezione::affiancata:
        return !m_collapsed;
    case VelDisposizioneSezione::sovrapposta:
        return m_overlayOpen;
    case VelDisposizioneSezione::telefono:
        break;
    }
    return false;
}

void VelSideNavLayout::apri(bool open)
{
    if (m_disposizione == VelDisposizioneSezione::affiancata) {
        m_container.readNotifier(sectionNavCollapsedProvider).set(!open);
        if (open)
            collapseMainNav(m_container);
        return;
    }
    if (m_overlayOpen == open)
        return;
    m_overlayOpen = open;
    refresh();
}

void VelSideNavLayout::selezionato(const QString& id)
{
    if (m_onSelect)
        m_onSelect(id);
    if (m_disposizione == VelDisposizioneSezione::sovrapposta && m_overlayOpen) {
        m_overlayOpen = false;
        refresh();
    }
}

void VelSideNavLayout::setSelectedId(const QString& id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    m_nav->setSelectedId(id);
    if (m_pills)
        m_pills->setSelectedId(id);
    refresh();
}

void VelSideNavLayout::refresh()
{
    if (!m_barra)
        return;
    m_disposizione = disposizionePer(window()->size(), width());
    if (m_disposizione == VelDisposizioneSezione::telefono) {
        const VelPilloleDati dati{m_items, m_selectedId, [this](const QString& id) { selezionato(id); }};
        if (!m_pills) {
            m_pills = new VelPilloleSezione(dati, kPilloleInset, m_pillsBox);
            m_pillsBox->layout()->addWidget(m_pills);
        }
        m_pillsBox->setVisible(!m_pillsInHeader->isOn());
        m_nav->hide();
        m_linea->hide();
        m_velo->hide();
        m_nav->setTailSlot(nullptr);
        m_barra->set(m_sectionTitle, false, m_tailSlot, dati, m_pillsInHeader);
        disponi();
        return;
    }
    if (m_pills)
        delete m_pills;
    m_pillsBox->hide();
    const bool docked = m_disposizione == VelDisposizioneSezione::affiancata;
    const bool open = isOpen();
    m_barra->set(m_sectionTitle, docked && open, m_tailSlot);
    m_nav->setPanelWidth(docked ? larghezzaAffiancata(m_storedWidth, width()) : kLarghezzaSovrapposta);
    m_nav->setCompact(!open);
    m_nav->setTailSlot(docked && open ? m_tailSlot : nullptr);
    m_nav->show();
    m_linea->setVisible(docked && open);
    m_velo->setVisible(!docked && open);
    disponi();
}

void VelSideNavLayout::disponi()
{
    if (!m_barra)
        return;
    const int w = width();
    const int h = height();
    switch (m_disposizione) {
    case VelDisposizioneSezione::telefono:
        m_barra->setGeometry(0, 0, w, h);
        return;
    case VelDisposizioneSezione::affiancata: {
        const int drawn = m_nav->drawnWidth();
        m_nav->setGeometry(0, 0, drawn, h);
        m_barra->setGeometry(drawn, 0, std::max(0, w - drawn), h);
        m_linea->setGeometry(drawn - VelLineaBarra::kLarghezza / 2, 0, VelLineaBarra::kLarghezza, h);
        m_linea->raise();
        return;
    }
    case VelDisposizioneSezione::sovrapposta:
        m_barra->setGeometry(kRail, 0, std::max(0, w - kRail), h);
        m_velo->setGeometry(0, 0, w, h);
        m_velo->raise();
        m_nav->setGeometry(0, 0, m_nav->drawnWidth(), h);
        m_nav->raise();
        return;
    }
}

void VelSideNavLayout::resizeEvent(QResizeEvent*)
{
    refresh();
}

} // namespace vl

#include "moc_vel_side_nav_layout.cpp"
