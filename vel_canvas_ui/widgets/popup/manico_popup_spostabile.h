#pragma once
// The handle of one open movable pop-up, kept in a process-wide registry by key: one open
// pop-up per key, so a control can ask whether its own pop-up is open.

#include <QPointer>
#include <QString>

#include <memory>

namespace velui {

class PopupSpostabile;

class ManicoPopupSpostabile : public std::enable_shared_from_this<ManicoPopupSpostabile> {
public:
    ManicoPopupSpostabile(QString key, PopupSpostabile* entry);

    QString key() const { return m_key; }
    PopupSpostabile* entry() const;
    // True while the registry maps this handle's key to this very handle.
    bool aperto() const;

    // Closes the pop-up if it is still the open one of its key; the caller's onChiudi is not
    // called.
    void chiudi();
    // Called when the pop-up goes away: forgets the handle if it is still the open one.
    void dimentica();

    // The open handle of `key`, or null.
    static std::shared_ptr<ManicoPopupSpostabile> apertoPer(const QString& key);
    // Closes every open movable pop-up, in opening order.
    static void chiudiTutti();
    // Registers `handle` as the open one of its key and publishes the open keys.
    static void registra(const std::shared_ptr<ManicoPopupSpostabile>& handle);

private:
    bool togli();

    QString m_key;
    QPointer<PopupSpostabile> m_entry;
};

} // namespace velui
