#include "vl_studio/shared/forms/vel_form_sheet.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/forms/con_margini.h"
#include "vl_studio/shared/forms/vel_form_righe.h"
#include "vl_studio/shared/forms/vel_form_save_button.h"
#include "vl_studio/shared/forms/vel_form_sheet_nuovo.h"
#include "vl_studio/shared/panels/vel_segui_altezza.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QVBoxLayout>

namespace vl {

VelFormSheet::VelFormSheet(VelFormSheetDati dati, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
    , m_children(m_dati.children)
    , m_titleField(m_dati.titleField)
    , m_theme(new VelThemeLink(this, [this] {
        if (m_theme->theme()->data().nuovo() != m_nuovo)
            rebuild();
    }))
{
    setObjectName(QStringLiteral("vel_form_sheet"));
    m_dati.children.clear();
    m_dati.titleField = nullptr;
    for (QWidget* child : m_children)
        child->setParent(this);
    if (m_titleField)
        m_titleField->setParent(this);
    if (hasSaveArea()) {
        QWidget* extra = nullptr;
        if (!m_dati.extraLabel.isEmpty()) {
            auto* button = new VelTastoPillola(VelTastoPillola::Tipo::contorno, m_dati.extraLabel,
                                               QStringLiteral("vel_pannello_extra"));
            button->setIcona(m_dati.extraIcon.isEmpty() ? VelIcone::moreHoriz : m_dati.extraIcon, 18);
            button->setMinimo({0, 40});
            connect(button, &QAbstractButton::clicked, this, [this] {
                if (m_dati.onExtra)
                    m_dati.onExtra();
            });
            extra = button;
        }
        m_save = new VelFormSaveButton({.saving = m_dati.saving,
                                        .onSave = m_dati.onSave,
                                        .label = m_dati.saveLabel,
                                        .extra = extra,
                                        .reason = m_dati.reason},
                                       this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

bool VelFormSheet::hasSaveArea() const
{
    return m_dati.onSave || !m_dati.reason.isEmpty() || !m_dati.extraLabel.isEmpty();
}

void VelFormSheet::setSaving(bool saving)
{
    m_dati.saving = saving;
    if (m_save)
        m_save->setSaving(saving);
}

void VelFormSheet::setOnSave(std::function<void()> onSave)
{
    m_dati.onSave = onSave;
    if (!m_save && m_dati.onSave) {
        // The save area appears with the first save action.
        m_save = new VelFormSaveButton({.saving = m_dati.saving, .onSave = m_dati.onSave, .label = m_dati.saveLabel},
                                       this);
        rebuild();
        return;
    }
    if (m_save)
        m_save->setOnSave(std::move(onSave));
}

void VelFormSheet::setReason(const QString& reason)
{
    m_dati.reason = reason;
    if (m_save)
        m_save->setReason(reason);
}

bool VelFormSheet::valida()
{
    bool fine = true;
    for (VelFormCampoRiga* row : findChildren<VelFormCampoRiga*>())
        fine = row->valida() && fine;
    return fine;
}

void VelFormSheet::rebuild()
{
    m_nuovo = m_theme->theme()->data().nuovo();
    // The caller's widgets live on across looks; only the frame around them is rebuilt.
    for (QWidget* child : m_children)
        child->setParent(this);
    if (m_titleField)
        m_titleField->setParent(this);
    if (m_save)
        m_save->setParent(this);
    delete m_body;
    m_body = m_nuovo ? new VelFormSheetNuovo(this) : buildClassic();
    layout()->addWidget(m_body);
    for (QWidget* child : m_children)
        child->show();
    if (m_titleField)
        m_titleField->show();
    if (m_save)
        m_save->show();
}

QWidget* VelFormSheet::buildClassic()
{
    auto* column = new QWidget;
    auto* items = new QVBoxLayout(column);
    items->setContentsMargins(0, 8, 0, 24);
    items->setSpacing(0);
    const bool heading = m_titleField || !m_dati.title.isEmpty();
    if (m_titleField) {
        items->addWidget(conMargini(m_titleField, {20, 0, 20, 0}));
    } else if (!m_dati.title.isEmpty()) {
        auto* title = new VelTesto(m_dati.title, {18, 600}, velTextPrimary);
        title->setObjectName(QStringLiteral("vel_form_titolo_testo"));
        items->addWidget(conMargini(title, {20, 0, 20, 0}));
    }
    if (!m_dati.subtitle.isEmpty()) {
        auto* subtitle = new VelTesto(m_dati.subtitle, {13, 400, 0, 1.35}, velTextSecondary);
        subtitle->setObjectName(QStringLiteral("vel_form_sottotitolo"));
        items->addWidget(conMargini(subtitle, {20, 6, 20, 0}));
    }
    if (heading)
        items->addSpacing(16);
    for (QWidget* child : m_children)
        items->addWidget(child);
    if (m_save) {
        items->addSpacing(20);
        items->addWidget(conMargini(m_save, {16, 0, 16, 0}));
    }
    items->addStretch(1);
    auto* scroll = new VelCorpoScorrevole(column);
    velSeguiAltezza(scroll);
    return scroll;
}

} // namespace vl

#include "moc_vel_form_sheet.cpp"
