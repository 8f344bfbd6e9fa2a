#pragma once
// The scope a section layout puts over its content, through which the page header learns the
// section title and whether the docked navigation is open, hands its tail (quick guide and
// overflow buttons) to the navigation's header, and takes the phone pills into itself.
//
// Writes to the tail slot and to the pills-in-header signal happen after the frame in which
// they were requested, never while a widget is being built.

#include "vl_studio/shared/page/vel_side_nav_item.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace vl {

// Where a page header puts its tail for the navigation's header. Holds the widget, never owns
// it: the header that put it deletes it.
class VelCodaSlot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QWidget* coda() const { return m_coda; }
    bool tiene(const QWidget* coda) const { return coda && m_coda == coda; }
    void metti(QWidget* coda);
    void svuota();

Q_SIGNALS:
    void changed();

private:
    QPointer<QWidget> m_coda;
};

// An observable flag: on while a page header shows the section pills.
class VelSegnale : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isOn() const { return m_on; }
    void set(bool on);

Q_SIGNALS:
    void changed(bool on);

private:
    bool m_on = false;
};

// What the section pills need: the items, the selection and the action on a new selection.
struct VelPilloleDati {
    std::vector<VelSideNavItem> items;
    QString selectedId;
    std::function<void(const QString& id)> onSelect;
};

class VelBarraDiSezione : public QWidget {
    Q_OBJECT
public:
    explicit VelBarraDiSezione(QWidget* parent = nullptr);
    ~VelBarraDiSezione() override;

    // The nearest scope among `widget` and its parents, or null.
    static VelBarraDiSezione* maybeOf(const QWidget* widget);

    // Shown filling the scope; the scope takes it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    QString sectionTitle() const { return m_sectionTitle; }
    bool barOpen() const { return m_barOpen; }
    VelCodaSlot* tailSlot() const { return m_tailSlot; }
    // Phone arrangement only.
    const std::optional<VelPilloleDati>& pills() const { return m_pills; }
    VelSegnale* pillsInHeader() const { return m_pillsInHeader; }
    // True while the scope is going away: nothing is handed back to it then.
    bool isClosing() const { return m_closing; }

    // Replaces every field; changed() follows when any differs (the pills always count as
    // changed when given, their callback cannot be compared).
    void set(const QString& sectionTitle, bool barOpen, VelCodaSlot* tailSlot,
             std::optional<VelPilloleDati> pills = std::nullopt, VelSegnale* pillsInHeader = nullptr);

Q_SIGNALS:
    void changed();

private:
    QString m_sectionTitle;
    bool m_barOpen = false;
    QPointer<VelCodaSlot> m_tailSlot;
    std::optional<VelPilloleDati> m_pills;
    QPointer<VelSegnale> m_pillsInHeader;
    QPointer<QWidget> m_content;
    bool m_closing = false;
};

} // namespace vl
