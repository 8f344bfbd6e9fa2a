#pragma once
// The save area of a form sheet. New look: VelTastiPannello (the extra button leading, cancel
// off while saving, a ring in place of the label while saving). Classic look: a 48 px raised
// button, blue, white content, alone or under the reason and beside the extra button.
// Saving is possible only with a save action and not while one runs; the reason shows only
// while there is no save action.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace vl {

class VelTastiPannello;
class VelTastoPillola;
class VelTesto;
class VelThemeLink;

inline constexpr QRgb kVelSalvaScuro = 0xFF5B8DFF;
inline constexpr QRgb kVelSalvaChiaro = 0xFF2563EB;

struct VelFormSaveDati {
    bool saving = false;
    std::function<void()> onSave{};
    QString label{};           // "common.save" when empty
    QWidget* extra = nullptr;  // taken
    QString reason{};
};

class VelFormSaveButton : public QWidget {
    Q_OBJECT
public:
    explicit VelFormSaveButton(VelFormSaveDati dati, QWidget* parent = nullptr);

    void setSaving(bool saving);
    void setOnSave(std::function<void()> onSave);
    void setReason(const QString& reason);
    bool saving() const { return m_dati.saving; }

    // The parts as built for the current look.
    bool nuovo() const { return m_nuovo; }
    // The save button (classic) or the confirm button (new look).
    VelTastoPillola* saveButton() const { return m_save; }
    // The cancel button of the new look; null in the classic one.
    VelTastoPillola* cancelButton() const;
    // Null when the reason is not shown.
    VelTesto* reasonLabel() const;

private:
    void rebuild();
    void apply();

    VelFormSaveDati m_dati;
    QPointer<QWidget> m_extra;
    QWidget* m_inner = nullptr;
    VelTastiPannello* m_tasti = nullptr;
    VelTastoPillola* m_save = nullptr;
    VelTesto* m_reason = nullptr;
    bool m_nuovo = false;
    bool m_built = false;
    VelThemeLink* m_theme;
};

} // namespace vl
