#pragma once
// The header at the top of every section page: the title (and subtitle), a primary button,
// icon actions, an overflow menu of the secondary entries (the page's own, refresh, help, the
// section guide, the guided tour) and two optional widgets. It rearranges itself for
//   - wide layouts: title · subtitle on one line, icon buttons, quick guide and overflow at the
//     right;
//   - wide layouts in a section whose docked navigation is open: the subtitle as title, and the
//     quick guide and overflow buttons handed to the navigation's header;
//   - narrow layouts: icon actions folded into the overflow menu, the narrow title (shrinking as
//     the page scrolls inside the phone frame, whose pull-to-refresh replaces the refresh
//     entry); in the phone arrangement of a section, the section's own header also shows the
//     section pills under its row.
// The page places it and supplies the padding around it.
//
//   VelPageHeaderDati dati;
//   dati.title = S::current().t("nav.finance");
//   dati.primaryLabel = tr("New invoice");
//   dati.primaryAction = [this] { nuova(); };
//   dati.onRefresh = [this] { ricarica(); };
//   column->addWidget(new VelPageHeader(dati));

#include "vl_studio/shared/page/vel_page_header_plan.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace vl {

class VelBarraDiSezione;
class VelCodaSlot;
class VelPilloleSezione;
class VelRegistraTestata;
class VelSegnale;
class VelTastoAltro;
class VelTestataTelefono;
class VelTitoloPagina;
class VelWindowWatch;

class VelPageHeader : public QWidget {
    Q_OBJECT
public:
    // Takes `extra` (wide layouts only) and `farRight` (every layout); either may be null.
    explicit VelPageHeader(VelPageHeaderDati dati, QWidget* extra = nullptr, QWidget* farRight = nullptr,
                           QWidget* parent = nullptr);
    ~VelPageHeader() override;

    // The section guide's scope: given the header, its reopen action, or an empty function when
    // no guide scope encloses it. Set by the section guide.
    static void setGuidaLookup(std::function<std::function<void()>(const QWidget*)> lookup);
    // The guided tour's menu opener while no tour runs; an empty function withdraws it.
    static void setProvaGuidataOpener(std::function<void()> opener);
    // Shows the information dialog for the help entry (title, message).
    static void setInfoDialog(std::function<void(QWidget* context, const QString&, const QString&)> show);

    const VelPageHeaderDati& dati() const { return m_dati; }
    const VelPageHeaderPlan& plan() const { return m_plan; }
    // The tail built for the navigation's header while docked in the bar, else null.
    QWidget* tail() const { return m_tail; }
    VelTitoloPagina* titolo() const { return m_titolo; }

    // Recomputes the arrangement from the surroundings and rebuilds when it changed.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    VelPageHeaderIntorno intorno();
    void rebuild();
    void rebindBarra();
    QWidget* buildTitleCell();
    QWidget* buildRow();
    QWidget* buildTail();
    void releaseTail();
    void setPillsSignal(bool on);
    void followFrame(VelTestataTelefono* frame);

    VelPageHeaderDati m_dati;
    VelPageHeaderPlan m_plan;
    bool m_built = false;
    QPointer<QWidget> m_extra;
    QPointer<QWidget> m_farRight;
    QWidget* m_body = nullptr;
    VelTitoloPagina* m_titolo = nullptr;
    VelTastoAltro* m_altro = nullptr;
    VelPilloleSezione* m_pills = nullptr;
    QPointer<QWidget> m_tail;
    QPointer<VelCodaSlot> m_tailSlot;
    QPointer<VelSegnale> m_pillsSignal;
    QPointer<VelBarraDiSezione> m_barra;
    QMetaObject::Connection m_barraConnection;
    QPointer<VelTestataTelefono> m_frame;
    QMetaObject::Connection m_frameConnection;
    VelRegistraTestata* m_registra = nullptr;
    QVariantAnimation* m_titleAnimation;
    bool m_refreshing = false;
};

} // namespace vl
