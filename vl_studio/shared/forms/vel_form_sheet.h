#pragma once
// A form sheet: a title (or an editable title), an optional subtitle, groups of rows and a save
// area, shown in the kit's panel. The caller owns the saving flag and the fields, updates the
// sheet when they change, and closes the panel itself after a successful save.
//
//   VelPanelBuilder<bool> build = [](velplat::ModalController<bool>& panel) {
//       auto* name = velFormFieldRow(VelIcone::edit, tr("Name"));
//       auto* sheet = new VelFormSheet({.children = {new VelFormGroup({name})}, .title = tr("Studio")});
//       sheet->setOnSave([&panel, sheet] { if (sheet->valida()) panel.close(true); });
//       return sheet;
//   };
//   std::optional<bool> saved = co_await showVelFormSheet<bool>(this, build);

#include "vl_studio/shared/kit/vel_panel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace vl {

class VelFormSaveButton;
class VelFormTitleField;
class VelThemeLink;

struct VelFormSheetDati {
    QList<QWidget*> children{};          // taken
    QString title{};
    VelFormTitleField* titleField = nullptr; // taken
    QString subtitle{};
    bool saving = false;
    std::function<void()> onSave{};      // without it the save button is disabled
    QString saveLabel{};                 // "common.save" when empty
    QString extraLabel{};
    QString extraIcon{};                 // three horizontal dots when empty
    std::function<void()> onExtra{};
    QString reason{};                    // shown only while there is no save action
};

struct VelFormSheetOpzioni {
    int maxWidth = 520;
    bool sempreNuovo = false;
};

class VelFormSheet : public QWidget {
    Q_OBJECT
public:
    explicit VelFormSheet(VelFormSheetDati dati, QWidget* parent = nullptr);

    void setSaving(bool saving);
    void setOnSave(std::function<void()> onSave);
    void setReason(const QString& reason);
    // Runs the validator of every field row of the sheet, showing each error under its row;
    // true when all are fine.
    bool valida();

    bool nuovo() const { return m_nuovo; }
    // Whether the sheet has a save area (a save action, a reason or an extra label).
    bool hasSaveArea() const;
    VelFormSaveButton* saveArea() const { return m_save; }
    VelFormTitleField* titleField() const { return m_titleField; }
    const QList<QWidget*>& contenuti() const { return m_children; }
    const VelFormSheetDati& dati() const { return m_dati; }
    // The body built for the current look (VelFormSheetNuovo in the new one).
    QWidget* body() const { return m_body; }

private:
    void rebuild();
    QWidget* buildClassic();

    VelFormSheetDati m_dati;
    QList<QWidget*> m_children;
    QPointer<VelFormTitleField> m_titleField;
    VelFormSaveButton* m_save = nullptr;
    QWidget* m_body = nullptr;
    bool m_nuovo = false;
    VelThemeLink* m_theme;
};

// Opens the sheet `builder` makes in the kit's panel (a click outside closes it); answers what
// the sheet's controller closes with, nothing when dismissed or cancelled.
template<typename T>
QCoro::Task<std::optional<T>> showVelFormSheet(QWidget* context, VelPanelBuilder<T> builder,
                                               VelFormSheetOpzioni opzioni = {})
{
    VelPanelOptions options;
    options.barrierDismissible = true;
    options.maxWidth = opzioni.maxWidth;
    options.sempreNuovo = opzioni.sempreNuovo;
    std::optional<T> answer = co_await showVelPanel<T>(context, std::move(builder), options);
    co_return answer;
}

} // namespace vl
