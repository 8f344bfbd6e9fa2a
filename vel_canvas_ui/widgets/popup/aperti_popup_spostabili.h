#pragma once
// The observable set of the keys of the open movable pop-ups: toolbars watch it to mark the
// button whose pop-up is open.
//
//   connect(ApertiPopupSpostabili::instance(), &ApertiPopupSpostabili::cambiato, this, &Bar::refresh);

#include <QObject>
#include <QSet>
#include <QString>

namespace velui {

class ApertiPopupSpostabili : public QObject {
    Q_OBJECT
public:
    static ApertiPopupSpostabili* instance();

    QSet<QString> valore() const { return m_valore; }

    // Replaces the set and tells watchers.
    void pubblica(QSet<QString> chiavi);

Q_SIGNALS:
    void cambiato();

private:
    ApertiPopupSpostabili() = default;

    QSet<QString> m_valore;
};

} // namespace velui
