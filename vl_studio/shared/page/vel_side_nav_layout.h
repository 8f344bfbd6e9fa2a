#pragma once
// The frame of a section with sub-pages: the side navigation beside the selected sub-page's
// content. By the space it has it is
//   - phone (the window's shorter side below 600): no navigation, the sub-pages as pills above
//     the content (or inside the section's own page header);
//   - docked (not a tablet in portrait, and width − 220 ≥ 360): the navigation beside the
//     content, open at its stored width with a drag edge, or collapsed to a 56 px rail; open
//     or collapsed is one stored choice for every section;
//   - overlay (otherwise): a 56 px rail, and the 250 px panel laid over the content under a
//     dark veil while open (not stored).
// The content sits under a VelBarraDiSezione, through which the page header meets the
// navigation.
//
//   auto* layout = new VelSideNavLayout(container, items, "ordini",
//                                       [this](const QString& id) { mostra(id); },
//                                       pagina, tr("Finanze"));
//   ... later: layout->setSelectedId(id);

#include "vl_studio/shared/page/vel_side_nav_item.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velplat {
class ProviderContainer;
}

namespace vl {

class VelBarraDiSezione;
class VelCodaSlot;
class VelLineaBarra;
class VelPilloleSezione;
class VelSegnale;
class VelSideNav;

enum class VelDisposizioneSezione { telefono, affiancata, sovrapposta };

class VelSideNavLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPannello = 220;
    static constexpr int kRail = 56;
    static constexpr int kContenutoMinimo = 360;
    static constexpr int kLarghezzaSovrapposta = 250;
    static constexpr int kLarghezzaMassima = 420;

    // Takes `content` and `footer` (may be null).
    VelSideNavLayout(velplat::ProviderContainer& container, std::vector<VelSideNavItem> items,
                     const QString& selectedId, std::function<void(const QString& id)> onSelect, QWidget* content,
                     const QString& sectionTitle, QWidget* footer = nullptr, QWidget* parent = nullptr);
    ~VelSideNavLayout() override;

    // The arrangement for a window size and the layout's own width.
    static VelDisposizioneSezione disposizionePer(const QSize& window, int width);
    // The docked panel's width: the stored width within [220, m], m = (width − 360) in [220, 420].
    static int larghezzaAffiancata(double stored, int layoutWidth);

    void setSelectedId(const QString& id);
    QString selectedId() const { return m_selectedId; }
    QString sectionTitle() const { return m_sectionTitle; }

    VelDisposizioneSezione disposizione() const { return m_disposizione; }
    // The navigation is shown open (docked: not collapsed; overlay: opened).
    bool isOpen() const;
    // Opens or closes the navigation as its toggle does.
    void apri(bool open);

    VelSideNav* nav() const { return m_nav; }
    VelBarraDiSezione* barra() const { return m_barra; }
    VelCodaSlot* tailSlot() const { return m_tailSlot; }
    VelSegnale* pillsInHeader() const { return m_pillsInHeader; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void disponi();
    void selezionato(const QString& id);

    velplat::ProviderContainer& m_container;
    std::vector<VelSideNavItem> m_items;
    QString m_selectedId;
    std::function<void(const QString&)> m_onSelect;
    QString m_sectionTitle;
    VelDisposizioneSezione m_disposizione = VelDisposizioneSezione::affiancata;
    bool m_overlayOpen = false;
    bool m_collapsed = true;
    double m_storedWidth = 250;
    VelCodaSlot* m_tailSlot;
    VelSegnale* m_pillsInHeader;
    VelBarraDiSezione* m_barra;
    QWidget* m_column;
    QWidget* m_pillsBox;
    QPointer<VelPilloleSezione> m_pills;
    VelSideNav* m_nav;
    VelLineaBarra* m_linea;
    QWidget* m_velo;
};

} // namespace vl
