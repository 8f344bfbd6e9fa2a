#include "vl_studio/shared/forms/vel_form_save_button.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/panels/vel_tasti_pannello.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vl {

VelFormSaveButton::VelFormSaveButton(VelFormSaveDati dati, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
    , m_extra(m_dati.extra)
    , m_theme(new VelThemeLink(this, [this] {
        if (m_theme->theme()->data().nuovo() != m_nuovo)
            rebuild();
        else
            apply();
    }))
{
    setObjectName(QStringLiteral("vel_form_salva"));
    if (m_dati.label.isEmpty())
        m_dati.label = S::current().t(QStringLiteral("common.save"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_extra)
        m_extra->setParent(this);
    rebuild();
}

VelTastoPillola* VelFormSaveButton::cancelButton() const
{
    return m_tasti ? m_tasti->cancelButton() : nullptr;
}

VelTesto* VelFormSaveButton::reasonLabel() const
{
    if (m_tasti)
        return m_tasti->reasonLabel()->isVisibleTo(this) ? m_tasti->reasonLabel() : nullptr;
    return m_reason;
}

void VelFormSaveButton::setSaving(bool saving)
{
    m_dati.saving = saving;
    apply();
}

void VelFormSaveButton::setOnSave(std::function<void()> onSave)
{
    const bool had = bool(m_dati.onSave);
    m_dati.onSave = std::move(onSave);
    // The reason appears or goes away with the action: the classic layout changes shape.
    if (had != bool(m_dati.onSave) && !m_nuovo)
        rebuild();
    else
        apply();
}

void VelFormSaveButton::setReason(const QString& reason)
{
    m_dati.reason = reason;
    if (!m_nuovo)
        rebuild();
    else
        apply();
}

void VelFormSaveButton::rebuild()
{
    m_nuovo = m_theme->theme()->data().nuovo();
    // The extra button lives on across looks.
    if (m_extra)
        m_extra->setParent(this);
    delete m_inner;
    m_inner = nullptr;
    m_tasti = nullptr;
    m_save = nullptr;
    m_reason = nullptr;
    const bool reasonShown = !m_dati.onSave && !m_dati.reason.isEmpty();
    if (m_nuovo) {
        m_tasti = new VelTastiPannello({.leading = m_extra, .confirmLabel = m_dati.label});
        m_save = m_tasti->confirmButton();
        m_inner = m_tasti;
    } else {
        m_save = new VelTastoPillola(VelTastoPillola::Tipo::pieno, m_dati.label, QStringLiteral("vel_pannello_conferma"));
        m_save->setRaggio(10);
        m_save->setMinimo({0, 48});
        m_save->setTesto(15, 600);
        m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(m_save, &QAbstractButton::clicked, this, [this] {
            if (m_dati.onSave && !m_dati.saving)
                m_dati.onSave();
        });
        if (!m_extra && !reasonShown) {
            m_inner = m_save;
        } else {
            m_inner = new QWidget;
            auto* column = new QVBoxLayout(m_inner);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            if (reasonShown) {
                m_reason = new VelTesto(m_dati.reason, {12, 400}, velTextMuted);
                m_reason->setObjectName(QStringLiteral("vel_pannello_motivo_spento"));
                column->addWidget(m_reason);
            }
            auto* row = new QHBoxLayout;
            row->setSpacing(12);
            if (m_extra)
                row->addWidget(m_extra);
            row->addWidget(m_save, 1);
            column->addLayout(row);
        }
    }
    layout()->addWidget(m_inner);
    if (m_extra)
        m_extra->show();
    m_built = true;
    apply();
}

void VelFormSaveButton::apply()
{
    if (!m_built)
        return;
    const bool canSave = m_dati.onSave && !m_dati.saving;
    if (m_tasti) {
        m_tasti->setReason(m_dati.onSave ? QString() : m_dati.reason);
        if (canSave)
            m_tasti->setOnConfirm([this] {
                if (m_dati.onSave && !m_dati.saving)
                    m_dati.onSave();
            });
        else
            m_tasti->setOnConfirm({});
        m_tasti->setCancelEnabled(!m_dati.saving);
        m_tasti->setConfirmBusy(m_dati.saving);
        return;
    }
    m_save->setEnabled(canSave);
    m_save->setBusy(m_dati.saving, 20);
    const QRgb fill = m_theme->theme()->data().isDark() ? kVelSalvaScuro : kVelSalvaChiaro;
    m_save->setColori(fill, kVelBianco);
}

} // namespace vl

#include "moc_vel_form_save_button.cpp"
