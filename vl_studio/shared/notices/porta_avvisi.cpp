#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/ui/overlay_host.h"
#include "vel_kit/theme/vel_theme.h"

namespace vl {

namespace {

QPointer<velplat::OverlayHost>& hostCorrente()
{
    static QPointer<velplat::OverlayHost> host;
    return host;
}

velplat::PillStyle stileAvviso()
{
    velplat::PillStyle style;
    style.background = QColor(0xFF, 0xFF, 0xFF);
    style.border = QColor::fromRgba(0xFFCFCFD8);
    style.text = QColor::fromRgba(0xFF16161E);
    style.action = QColor::fromRgba(0xFF16161E);
    style.errorDot = QColor::fromRgba(0xFFEF4444);
    style.dotKey = QStringLiteral("avviso_pillola_puntino");
    style.font = VelTheme::application()->font(12.5, QFont::Medium);
    style.radius = 999;
    style.maxWidth = 360;
    style.bottomMargin = 20;
    style.paddingLeft = 14;
    style.paddingRight = 14;
    style.paddingV = 7;
    style.spacing = 8;
    style.maxLines = 2;
    style.centerText = true;
    style.underlineAction = true;
    style.shadow = true;
    style.fade = kAvvisoDissolvenza;
    style.fadeRise = 6;
    return style;
}

} // namespace

PortaAvvisi PortaAvvisi::di(const QWidget* context)
{
    PortaAvvisi door;
    if (context)
        door.m_host = velplat::OverlayHost::of(const_cast<QWidget*>(context));
    return door;
}

std::chrono::milliseconds PortaAvvisi::durataPer(std::optional<std::chrono::milliseconds> durata, bool conAzione)
{
    if (durata)
        return *durata;
    return conAzione ? kAvvisoDurataConAzione : kAvvisoDurata;
}

void PortaAvvisi::mostra(const QString& messaggio, AvvisoOpzioni opzioni) const
{
    if (!m_host || !m_host->root())
        return;
    nascondi();
    const bool conAzione = !opzioni.azione.isEmpty() && opzioni.suAzione;
    velplat::PillOptions pill;
    pill.duration = durataPer(opzioni.durata, conAzione);
    // A zero duration would mean "until replaced" to the host: the notice always ends.
    if (pill.duration.count() <= 0)
        pill.duration = std::chrono::milliseconds(1);
    if (conAzione) {
        pill.actionLabel = opzioni.azione;
        pill.action = std::move(opzioni.suAzione);
    }
    pill.isError = opzioni.errore;
    pill.key = opzioni.chiave;
    pill.style = stileAvviso();
    m_host->showPill(messaggio, std::move(pill));
    hostCorrente() = m_host;
}

void PortaAvvisi::nascondi()
{
    if (auto host = hostCorrente())
        host->dismissPill();
    hostCorrente() = nullptr;
}

velplat::PillNotice* PortaAvvisi::corrente()
{
    auto host = hostCorrente();
    return host ? host->currentPill() : nullptr;
}

void mostraAvviso(const QWidget* context, const QString& messaggio, AvvisoOpzioni opzioni)
{
    PortaAvvisi::di(context).mostra(messaggio, std::move(opzioni));
}

} // namespace vl
