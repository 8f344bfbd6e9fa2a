#include "vl_studio/shared/forms/vel_form_sheet_nuovo.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/forms/con_margini.h"
#include "vl_studio/shared/forms/vel_form_righe.h"
#include "vl_studio/shared/forms/vel_form_save_button.h"
#include "vl_studio/shared/forms/vel_form_sheet.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/panels/vel_segui_altezza.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

// One pixel of the border colour across the sheet.
class Divisore : public QWidget {
public:
    Divisore()
        : m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("vel_form_divisore"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(velBorder(this)));
    }

private:
    VelThemeLink* m_theme;
};

} // namespace

VelFormSheetNuovo::VelFormSheetNuovo(VelFormSheet* sheet, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vel_form_sheet_nuovo"));
    const VelFormSheetDati& dati = sheet->dati();
    VelFormTitleField* titleField = sheet->titleField();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 14);
    column->setSpacing(0);

    // Header: the title beside the close button, or the title field when it stands alone.
    QWidget* head = nullptr;
    const bool titleInHeader = !dati.title.isEmpty() || !titleField;
    if (titleInHeader) {
        head = new VelPanelTitolo(dati.title, 0);
    } else {
        head = new QWidget;
        auto* row = new QHBoxLayout(head);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(titleField, 1);
        row->addWidget(new VelTastoChiudi, 0, Qt::AlignTop);
    }
    m_header = conMargini(head, {20, 0, 12, 0});
    m_header->setObjectName(QStringLiteral("vel_form_testa"));
    column->addWidget(m_header);
    column->addSpacing(4);

    auto* items = new QWidget;
    auto* list = new QVBoxLayout(items);
    list->setContentsMargins(0, 0, 0, 16);
    list->setSpacing(0);
    if (!dati.subtitle.isEmpty()) {
        auto* subtitle = new VelTesto(dati.subtitle, {15, 400, 0, 1.35}, velTextSecondary);
        subtitle->setObjectName(QStringLiteral("vel_form_sottotitolo"));
        list->addWidget(conMargini(subtitle, {20, 6, 20, 0}));
    }
    list->addSpacing(16);
    if (titleField && !titleInHeader)
        titleField->show();
    if (titleField && titleInHeader)
        list->addWidget(conMargini(titleField, {20, 0, 20, 14}));
    for (QWidget* child : sheet->contenuti())
        list->addWidget(child);
    list->addStretch(1);
    auto* scroll = new VelCorpoScorrevole(items);
    m_list = scroll;
    velSeguiAltezza(scroll);
    column->addWidget(scroll, 1);

    if (VelFormSaveButton* save = sheet->saveArea()) {
        m_divider = new Divisore;
        column->addWidget(m_divider);
        column->addWidget(conMargini(save, {16, 12, 16, 0}));
    }
}

} // namespace vl

#include "moc_vel_form_sheet_nuovo.cpp"
