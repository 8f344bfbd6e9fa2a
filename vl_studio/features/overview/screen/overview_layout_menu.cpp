#include "vl_studio/features/overview/screen/overview_layout_menu.h"

#include "vl_studio/features/overview/overview_layout_notifier.h"
#include "vl_studio/features/overview/screen/opzioni_controlli.h"
#include "vl_studio/features/overview/screen/overview_block_sheets.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/widget_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

// What the menu closed for: a block's option sheet, or the default layout.
const QString kRipristina = QStringLiteral("__ripristina__");

class ListaBlocchi;

// Three short lines; pressing and moving it drags its row.
class ManigliaTrascina : public QWidget {
public:
    ManigliaTrascina(ListaBlocchi* lista, int posizione, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(velTextSecondary(this)), 2, Qt::SolidLine, Qt::RoundCap));
        const double cx = width() / 2.0, cy = height() / 2.0;
        for (int i = -1; i <= 1; ++i)
            painter.drawLine(QPointF(cx - 7, cy + i * 5), QPointF(cx + 7, cy + i * 5));
    }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ListaBlocchi* m_lista;
    int m_posizione;
    bool m_trascina = false;
    double m_premutoY = 0;
};

// One block: switch, name (with a chevron and a tap when the block has options), handle.
class RigaBlocco : public QWidget {
public:
    bool sollevata = false;

    RigaBlocco(const QString& id, const QString& nome, bool visibile, int posizione, ListaBlocchi* lista,
               std::function<void(bool)> onSwitch, std::function<void()> onApri, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(id);
        auto* riga = new QHBoxLayout(this);
        riga->setContentsMargins(8, 4, 4, 4);
        riga->setSpacing(12);
        auto* acceso = new PanoramicaInterruttore(QStringLiteral("overview_blocco_acceso_") + id, this);
        acceso->setChecked(visibile);
        connect(acceso, &QAbstractButton::toggled, this, [acceso, onSwitch = std::move(onSwitch)](bool on) {
            // The switch shows the layout, not the click: the layout's answer redraws the rows.
            const QSignalBlocker zitto(acceso);
            acceso->setChecked(!on);
            onSwitch(on);
        });
        riga->addWidget(acceso);
        auto* nomeTesto = new VelTesto(nome, {15, 500}, visibile ? static_cast<VelTesto::Getter>(velTextPrimary) : static_cast<VelTesto::Getter>(velTextSecondary));
        if (onApri) {
            auto* tasto = new TastoNome(std::move(onApri), this);
            tasto->setObjectName(QStringLiteral("overview_blocco_nome_") + id);
            auto* dentro = new QHBoxLayout(tasto);
            dentro->setContentsMargins(0, 0, 0, 0);
            dentro->setSpacing(4);
            dentro->addWidget(nomeTesto);
            auto* chevron = new QLabel(tasto);
            chevron->setObjectName(QStringLiteral("overview_blocco_chevron"));
            chevron->setPixmap(velIcon(VelIcone::chevronRight, QColor::fromRgba(velTextSecondary(this)), 18));
            dentro->addWidget(chevron);
            dentro->addStretch(1);
            riga->addWidget(tasto, 1);
        } else {
            nomeTesto->setParent(this);
            nomeTesto->setObjectName(QStringLiteral("overview_blocco_nome_") + id);
            riga->addWidget(nomeTesto, 1);
        }
        auto* maniglia = new ManigliaTrascina(lista, posizione, this);
        maniglia->setObjectName(QStringLiteral("overview_blocco_maniglia_") + id);
        riga->addWidget(maniglia);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!sollevata)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
        painter.setBrush(QColor::fromRgba(velSurface(this)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }

private:
    // The tappable name area.
    class TastoNome : public QAbstractButton {
    public:
        TastoNome(std::function<void()> onTap, QWidget* parent)
            : QAbstractButton(parent)
        {
            setCursor(Qt::PointingHandCursor);
            connect(this, &QAbstractButton::clicked, this, std::move(onTap));
        }

    protected:
        void paintEvent(QPaintEvent*) override {}
    };
};

// The rows in `order`; a drop reports the old position and the one after the move.
class ListaBlocchi : public QWidget {
public:
    ListaBlocchi(std::function<void(int, int)> onSposta, QWidget* parent)
        : QWidget(parent)
        , m_onSposta(std::move(onSposta))
    {
        setObjectName(QStringLiteral("overview_ordine_blocchi"));
        m_colonna = new QVBoxLayout(this);
        m_colonna->setContentsMargins(0, 0, 0, 0);
        m_colonna->setSpacing(2);
    }

    QVBoxLayout* colonna() const { return m_colonna; }

    RigaBlocco* riga(int posizione) const
    {
        QLayoutItem* item = m_colonna->itemAt(posizione);
        return item ? static_cast<RigaBlocco*>(item->widget()) : nullptr;
    }

    void inizia(int posizione)
    {
        // The rows' places must be current before the drag measures against them.
        m_colonna->activate();
        if (RigaBlocco* r = riga(posizione)) {
            r->sollevata = true;
            r->raise();
            r->update();
            m_inizioY = r->y();
        }
    }

    void muovi(int posizione, int deltaY)
    {
        if (RigaBlocco* r = riga(posizione))
            r->move(r->x(), m_inizioY + deltaY);
    }

    void lascia(int posizione, int deltaY)
    {
        RigaBlocco* r = riga(posizione);
        if (!r)
            return;
        r->sollevata = false;
        // The place after the move: how many other rows have their middle above the dropped row's middle.
        const int centro = m_inizioY + deltaY + r->height() / 2;
        int dopo = 0;
        for (int i = 0; i < m_colonna->count(); ++i) {
            QWidget* altro = m_colonna->itemAt(i)->widget();
            if (altro && i != posizione && altro->geometry().center().y() < centro)
                ++dopo;
        }
        m_colonna->invalidate();
        m_colonna->activate();
        r->update();
        if (dopo != posizione)
            m_onSposta(posizione, dopo);
    }

private:
    std::function<void(int, int)> m_onSposta;
    QVBoxLayout* m_colonna;
    int m_inizioY = 0;
};

ManigliaTrascina::ManigliaTrascina(ListaBlocchi* lista, int posizione, QWidget* parent)
    : QWidget(parent)
    , m_lista(lista)
    , m_posizione(posizione)
{
    setFixedSize(32, 32);
    setCursor(Qt::OpenHandCursor);
}

void ManigliaTrascina::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_trascina = true;
    m_premutoY = event->globalPosition().y();
    m_lista->inizia(m_posizione);
    event->accept();
}

void ManigliaTrascina::mouseMoveEvent(QMouseEvent* event)
{
    if (m_trascina)
        m_lista->muovi(m_posizione, qRound(event->globalPosition().y() - m_premutoY));
}

void ManigliaTrascina::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_trascina)
        return;
    m_trascina = false;
    m_lista->lascia(m_posizione, qRound(event->globalPosition().y() - m_premutoY));
}

// The menu's content: title, hint, the rows (rebuilt on every layout change), restore.
QWidget* contenutoMenu(velplat::ModalController<QString>& pannello, velplat::ProviderContainer* container,
                       const S& s)
{
    auto* menu = new QWidget;
    menu->setObjectName(QStringLiteral("overview_menu_disposizione"));
    auto* colonna = new QVBoxLayout(menu);
    colonna->setContentsMargins(20, 16, 20, 16);
    colonna->setSpacing(10);
    colonna->addWidget(new VelPanelTitolo(s.t(QStringLiteral("overview.edit_layout")), 0, menu));
    colonna->addWidget(new VelTesto(s.t(QStringLiteral("overview.edit_layout_hint")), {13, 400}, velTextSecondary, menu));
    auto* scorri = new QScrollArea(menu);
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);
    scorri->setMinimumHeight(300);
    auto* lista = new ListaBlocchi(
        [container](int from, int to) { container->readNotifier(overviewLayoutProvider).sposta(from, to); }, scorri);
    scorri->setWidget(lista);
    colonna->addWidget(scorri, 1);
    auto* divisore = new QFrame(menu);
    divisore->setFrameShape(QFrame::HLine);
    colonna->addWidget(divisore);
    auto* ripristina = new QPushButton(menu);
    ripristina->setObjectName(QStringLiteral("overview_ripristina"));
    ripristina->setFlat(true);
    ripristina->setIcon(QIcon(velIcon(VelIcone::refresh, QColor::fromRgba(velTextSecondary(menu)), 20)));
    ripristina->setText(s.t(QStringLiteral("overview.restore_defaults")) + QStringLiteral("  ›"));
    ripristina->setCursor(Qt::PointingHandCursor);
    ripristina->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 4px;"));
    colonna->addWidget(ripristina);
    QObject::connect(ripristina, &QPushButton::clicked, menu, [&pannello] { pannello.close(kRipristina); });

    auto ricostruisci = [lista, container, s, &pannello](const OverviewLayoutConfig& layout) {
        // Later, not now: the row whose switch changed the layout is still handling that change.
        while (QLayoutItem* item = lista->colonna()->takeAt(0)) {
            if (QWidget* vecchia = item->widget()) {
                vecchia->hide();
                vecchia->setObjectName(QString());
                vecchia->deleteLater();
            }
            delete item;
        }
        int posizione = 0;
        for (const QString& id : layout.order) {
            const bool visibile = layout.visibile(id);
            QPointer<QWidget> guardia(lista);
            auto onSwitch = [container, id, guardia, s](bool on) {
                if (!container->readNotifier(overviewLayoutProvider).mostraBlocco(id, on) && guardia)
                    mostraAvviso(guardia, s.t(QStringLiteral("overview.cannot_remove_last")));
            };
            std::function<void()> onApri;
            if (overviewBloccoHaOpzioni(id))
                onApri = [&pannello, id] { pannello.close(id); };
            lista->colonna()->addWidget(new RigaBlocco(id, overviewNomeBlocco(s, id), visibile, posizione++, lista,
                                                       onSwitch, onApri, lista));
        }
        lista->colonna()->addStretch(0);
    };
    velplat::watchFromWidget(menu, *container, overviewLayoutProvider,
                             [ricostruisci](const OverviewLayoutConfig& layout) { ricostruisci(layout); });
    return menu;
}

QCoro::Task<> apriMenu(QPointer<QWidget> page, velplat::ProviderContainer* container, S s)
{
    VelPanelBuilder<QString> costruisci = [container, s](velplat::ModalController<QString>& pannello) {
        return contenutoMenu(pannello, container, s);
    };
    VelPanelOptions opzioni;
    opzioni.maxWidth = 440;
    const std::optional<QString> scelta = co_await showVelPanel<QString>(page, costruisci, opzioni);
    if (!scelta || !page)
        co_return;
    if (*scelta == kRipristina) {
        container->readNotifier(overviewLayoutProvider).restoreDefaults();
        co_return;
    }
    co_await showOverviewBlockEditSheet(page, *container, *scelta);
    // Back to the menu once the sheet is gone, saved or not, while the page is still there.
    if (page)
        velplat::start(apriMenu(page, container, s));
}

} // namespace

QString overviewNomeBlocco(const S& s, const QString& blockId)
{
    static const QList<std::pair<QString, QString>> nomi = {
        {QStringLiteral("stats"), QStringLiteral("overview.block_numbers")},
        {QStringLiteral("trend"), QStringLiteral("overview.trend_title")},
        {QStringLiteral("revenue"), QStringLiteral("overview.revenue")},
        {QStringLiteral("ai_cost"), QStringLiteral("overview.ai_cost")},
        {QStringLiteral("token"), QStringLiteral("overview.block_tokens")},
        {QStringLiteral("activity"), QStringLiteral("overview.block_activity")},
        {QStringLiteral("funnel"), QStringLiteral("overview.block_clients")},
        {QStringLiteral("errors"), QStringLiteral("overview.edit_errors_title")},
    };
    for (const auto& [id, chiave] : nomi)
        if (id == blockId)
            return s.t(chiave);
    return blockId;
}

void showOverviewLayoutMenu(QWidget* page, velplat::ProviderContainer& container, const S& s)
{
    velplat::start(apriMenu(QPointer<QWidget>(page), &container, s));
}

} // namespace vl::overview
