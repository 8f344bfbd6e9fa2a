#pragma once
// A form's location chooser: the label "settings.multi_sede_pick_location" and a drop-down of
// the studio's locations. It keeps no choice of its own: choosing calls back with the studio id
// and the caller passes the new id back in. Drawn only when the studio runs at least two
// locations in multi-location mode.

#include "vl_studio/shared/sites/porta_sedi.h"

#include <QWidget>

#include <functional>

class QComboBox;

namespace vl {

class VelTesto;
class VelThemeLink;

class MultiSedePicker : public QWidget {
    Q_OBJECT
public:
    MultiSedePicker(PortaSedi porta, QString studioId, std::function<void(const QString&)> onChanged,
                    QWidget* parent = nullptr);

    // The caller's choice (empty when none).
    void setStudioId(const QString& studioId);
    // The id the drop-down shows: the caller's when a location has it, else the current one.
    QString shownStudioId() const;
    QComboBox* comboBox() const { return m_combo; }

private:
    void refresh();

    PortaSedi m_porta;
    QString m_studioId;
    std::function<void(const QString&)> m_onChanged;
    VelTesto* m_label;
    QComboBox* m_combo;
    std::shared_ptr<void> m_ascolto;
    VelThemeLink* m_theme;
};

} // namespace vl
