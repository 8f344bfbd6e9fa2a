#pragma once
// The payload of the last notification tap, waiting to be taken. The notification service sets
// it; the application root takes it (and resets it) so that each tap is handled once.

#include <QObject>
#include <QString>

#include <optional>

namespace vl {

class SegnaleTocco : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<QString>& value() const { return m_value; }
    // Emits changed() only when the value really changes.
    void setValue(std::optional<QString> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_value;
};

} // namespace vl

namespace vl {

// The process's tap signal: the notification service sets it, the application root takes it.
SegnaleTocco& segnaleToccoNotifiche();

// The call id of a tapped incoming-call notification, waiting to be taken: the tap routing
// sets it, the call ringer clears it when it takes the id.
SegnaleTocco& chiamataWaDaAprire();

} // namespace vl
