#include "vl_studio/core/theme/vel_theme_binding.h"

#include "platform/state/provider_container.h"
#include "platform/state/widget_watch.h"
#include "platform/ui/motion.h"
#include "vl_studio/core/i18n/font_scale_notifier.h"
#include "vel_kit/theme/app_theme.h"
#include "vl_studio/core/theme/theme_mode_notifier.h"
#include "vel_kit/theme/vel_theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

namespace vl {

namespace {

// The base size of plain widgets' text.
constexpr double kWindowTextSize = 14;

std::function<bool()>& fonteSistemaScuro()
{
    static std::function<bool()> source;
    return source;
}

} // namespace

VelThemeBinding::VelThemeBinding(velplat::ProviderContainer& container, QWidget* window, VelTheme* scope)
    : QObject(window)
    , m_window(window)
    , m_scope(scope ? scope : VelTheme::application())
    , m_mode(ThemeMode::light)
{
    if (m_window)
        m_window->installEventFilter(this);
    connect(m_scope, &VelTheme::changed, this, &VelThemeBinding::dressWindow);
    velplat::watchFromWidget(this, container, fontScaleProvider, [this](const double& scale) {
        m_userScale = scale;
        updateTextScale();
    });
    velplat::watchFromWidget(this, container, themeModeProvider, [this](const ThemeMode& mode) { applyMode(mode); });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
        if (m_mode == ThemeMode::system)
            applyMode(m_mode);
    });
#endif
    dressWindow();
}

bool VelThemeBinding::sistemaScuro()
{
    if (fonteSistemaScuro())
        return fonteSistemaScuro()();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    // Qt 6.4 does not tell, and the desktop readers we have do not either.
    return false;
#endif
}

void VelThemeBinding::setFonteSistemaScuro(std::function<bool()> source)
{
    fonteSistemaScuro() = std::move(source);
}

void VelThemeBinding::applyMode(ThemeMode mode)
{
    m_mode = mode;
    if (!m_scope)
        return;
    const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && sistemaScuro());
    const VelThemeData target = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
    // The first theme shows at once; later changes animate.
    if (m_modeApplied)
        m_scope->animateTo(target, kDurataCambioTema);
    else
        m_scope->setData(target);
    m_modeApplied = true;
}

void VelThemeBinding::adottaImpostazioniDiSistema(const velplat::SystemSettingsValues& values)
{
    velplat::Motion::setReducedMotion(values.reducedMotion);
    m_systemScale = values.textScale;
    updateTextScale();
}

QCoro::Task<> VelThemeBinding::leggiImpostazioniDiSistema(velplat::SystemSettings::Sources sources)
{
    QPointer<VelThemeBinding> self(this);
    const velplat::SystemSettingsValues values = co_await velplat::SystemSettings::read(std::move(sources));
    if (!self)
        co_return;
    self->adottaImpostazioniDiSistema(values);
}

void VelThemeBinding::updateTextScale()
{
    if (!m_scope)
        return;
    const QSizeF screen = m_window ? QSizeF(m_window->size()) : QSizeF(1280, 720);
    m_scope->setTextScale(AppTheme::scalaTestoFinale(screen, m_userScale, m_systemScale));
}

void VelThemeBinding::dressWindow()
{
    if (!m_window || !m_scope)
        return;
    m_window->setPalette(m_scope->data().toQPalette());
    m_window->setFont(m_scope->font(kWindowTextSize));
}

bool VelThemeBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        updateTextScale();
    return QObject::eventFilter(watched, event);
}

} // namespace vl

#include "moc_vel_theme_binding.cpp"
