#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"

#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"
#include "vel_canvas_ui/features/design/zone/zona_coperta.h"
#include "vel_canvas_ui/widgets/popup/carta_popup.h"
#include "vel_canvas_ui/widgets/popup/dentro_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_kit_tokens.h"

#include "platform/state/provider_scope.h"
#include "platform/ui/popup_placement.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"

#include <QDebug>
#include <QEvent>
#include <QHash>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velui {

using namespace popup_tokens;

namespace {

const QString kChiavePennelli = QStringLiteral("pennelli");

// Lives for the run only: the next run opens every pop-up beside its anchor again.
QHash<QString, QPoint>& posizioniRicordate()
{
    static QHash<QString, QPoint> positions;
    return positions;
}

std::function<void()> registraIndietro(const QObject* context, std::function<void()> close)
{
    velplat::ProviderContainer* container = velplat::findProviderScope(context);
    if (!container)
        return {};
    try {
        std::shared_ptr<CanvasBackController> controller = container->read(canvasBackControllerProvider);
        if (controller)
            return controller->registerOverlay(std::move(close));
    } catch (const std::exception& error) {
        qInfo().noquote() << "[popup] no back controller:" << error.what();
    }
    return {};
}

} // namespace

PopupSpostabile::PopupSpostabile(QWidget* overlay, const QObject* context, PopupSpostabileDati dati)
    : QWidget(overlay)
    , m_key(std::move(dati.key))
    , m_overlay(overlay)
    , m_ancora(dati.ancora)
    , m_width(dati.width)
    , m_altezzaMassima(dati.altezzaMassima)
    , m_onDispose(std::move(dati.onDispose))
{
    setObjectName(QStringLiteral("popup_spostabile_") + m_key);

    auto* scrolled = new QWidget;
    auto* dentro = new DentroPopupSpostabile(scrolled);
    if (dati.contenuto)
        dentro->setContent(dati.contenuto(dentro));
    auto* scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, kSpazioSottoCorpo);
    scrolledLayout->setSpacing(0);
    scrolledLayout->addWidget(dentro);
    auto* body = new vl::VelCorpoScorrevole(scrolled);
    body->setObjectName(QStringLiteral("popup_spostabile_corpo"));

    CartaPopupDati carta;
    carta.child = body;
    carta.title = dati.title;
    carta.icon = dati.icon;
    carta.onClose = dati.onClose;
    carta.width = m_width;
    carta.fill = false;
    carta.onDragUpdate = [this](QPoint movement) { onDragUpdate(movement); };
    carta.onDragEnd = [this]() { onDragEnd(); };
    m_card = new CartaPopup(std::move(carta));
    m_zona = new ZonaCoperta(m_card, this);

    if (const auto found = posizioniRicordate().constFind(m_key); found != posizioniRicordate().constEnd())
        m_position = *found;
    if (overlay)
        overlay->installEventFilter(this);
    m_unregisterBack = registraIndietro(context, std::move(dati.onClose));

    // Qt knows the card's size before the first paint, so it is placed at once rather than
    // drawn invisible for a frame.
    if (!m_position) {
        const QSize size = misura();
        m_position = posizioneIniziale(screenSize(), rettangoloAncora(), size.height(), size.width());
    }
    relayout();
    show();
    raise();
}

PopupSpostabile::~PopupSpostabile()
{
    unregisterBack();
    if (auto dispose = std::move(m_onDispose))
        dispose();
}

QPoint PopupSpostabile::posizioneIniziale(QSize screen, const std::optional<QRect>& anchor, int height, int width)
{
    const QSize size(width, height);
    return dentro(velplat::popupBesideAnchor(screen, anchor, size), size, screen);
}

QPoint PopupSpostabile::dentro(QPoint position, QSize size, QSize screen)
{
    return velplat::popupKeptInside(position, size, screen);
}

QPoint PopupSpostabile::ricordaPosizione(QPoint position)
{
    posizioniRicordate().insert(kChiavePennelli, position);
    return position;
}

std::optional<QPoint> PopupSpostabile::posizioneRicordata()
{
    const auto found = posizioniRicordate().constFind(kChiavePennelli);
    if (found == posizioniRicordate().constEnd())
        return std::nullopt;
    return *found;
}

void PopupSpostabile::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    // A later Back must not reach a pop-up already on its way out.
    unregisterBack();
    hide();
    deleteLater();
}

void PopupSpostabile::unregisterBack()
{
    if (auto unregister = std::move(m_unregisterBack)) {
        m_unregisterBack = nullptr;
        unregister();
    }
}

QSize PopupSpostabile::screenSize() const
{
    return m_overlay ? m_overlay->size() : QSize();
}

QSize PopupSpostabile::misura() const
{
    const int screenHeight = screenSize().height();
    const int maxHeight = m_altezzaMassima.value_or(int(std::floor((screenHeight - 16) * kQuotaAltezzaMassima)));
    int height = m_zona->hasHeightForWidth() ? m_zona->heightForWidth(m_width) : m_zona->sizeHint().height();
    if (height <= 0)
        height = kAltezzaNonMisurata;
    return {m_width, std::max(0, std::min(height, maxHeight))};
}

std::optional<QRect> PopupSpostabile::rettangoloAncora() const
{
    // Only a shown anchor in the same window has a box to open beside.
    if (!m_ancora || !m_overlay || !m_ancora->isVisible() || m_ancora->window() != m_overlay->window())
        return std::nullopt;
    const QPoint topLeft = m_ancora->mapTo(m_ancora->window(), QPoint(0, 0)) -
                           m_overlay->mapTo(m_overlay->window(), QPoint(0, 0));
    return QRect(topLeft, m_ancora->size());
}

void PopupSpostabile::relayout()
{
    const QSize size = misura();
    if (m_position)
        m_position = dentro(*m_position, size, screenSize());
    setGeometry(QRect(m_position.value_or(QPoint()), size));
    m_zona->setGeometry(rect());
}

void PopupSpostabile::onDragUpdate(QPoint movement)
{
    if (!m_position)
        return;
    m_position = dentro(*m_position + movement, size(), screenSize());
    move(*m_position);
}

void PopupSpostabile::onDragEnd()
{
    if (m_position)
        posizioniRicordate().insert(m_key, *m_position);
}

bool PopupSpostabile::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !m_dismissed)
        relayout();
    return QWidget::event(event);
}

bool PopupSpostabile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_overlay && event->type() == QEvent::Resize && !m_dismissed)
        relayout();
    return QWidget::eventFilter(watched, event);
}

} // namespace velui

#include "moc_popup_spostabile.cpp"
