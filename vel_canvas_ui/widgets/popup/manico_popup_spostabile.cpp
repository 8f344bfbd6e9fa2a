#include "vel_canvas_ui/widgets/popup/manico_popup_spostabile.h"

#include "vel_canvas_ui/widgets/popup/aperti_popup_spostabili.h"
#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"

#include <utility>
#include <vector>

namespace velui {

namespace {

using RegistroManici = std::vector<std::pair<QString, std::shared_ptr<ManicoPopupSpostabile>>>;

RegistroManici& registroManici()
{
    static RegistroManici registro;
    return registro;
}

void pubblicaAperti()
{
    QSet<QString> chiavi;
    for (const auto& [key, handle] : registroManici())
        chiavi.insert(key);
    ApertiPopupSpostabili::instance()->pubblica(std::move(chiavi));
}

} // namespace

ManicoPopupSpostabile::ManicoPopupSpostabile(QString key, PopupSpostabile* entry)
    : m_key(std::move(key))
    , m_entry(entry)
{
}

PopupSpostabile* ManicoPopupSpostabile::entry() const
{
    return m_entry;
}

bool ManicoPopupSpostabile::aperto() const
{
    for (const auto& [key, handle] : registroManici()) {
        if (key == m_key)
            return handle.get() == this;
    }
    return false;
}

bool ManicoPopupSpostabile::togli()
{
    auto& registro = registroManici();
    for (auto it = registro.begin(); it != registro.end(); ++it) {
        if (it->first == m_key && it->second.get() == this) {
            // Keep the handle alive until this call returns.
            auto self = std::move(it->second);
            registro.erase(it);
            pubblicaAperti();
            return true;
        }
    }
    return false;
}

void ManicoPopupSpostabile::chiudi()
{
    auto self = shared_from_this();
    if (!togli())
        return;
    if (m_entry)
        m_entry->dismiss();
}

void ManicoPopupSpostabile::dimentica()
{
    togli();
}

std::shared_ptr<ManicoPopupSpostabile> ManicoPopupSpostabile::apertoPer(const QString& key)
{
    for (const auto& [registered, handle] : registroManici()) {
        if (registered == key)
            return handle;
    }
    return nullptr;
}

void ManicoPopupSpostabile::chiudiTutti()
{
    std::vector<std::shared_ptr<ManicoPopupSpostabile>> snapshot;
    for (const auto& entry : registroManici())
        snapshot.push_back(entry.second);
    for (const auto& handle : snapshot)
        handle->chiudi();
}

void ManicoPopupSpostabile::registra(const std::shared_ptr<ManicoPopupSpostabile>& handle)
{
    auto& registro = registroManici();
    for (auto& entry : registro) {
        if (entry.first == handle->key()) {
            entry.second = handle;
            pubblicaAperti();
            return;
        }
    }
    registro.emplace_back(handle->key(), handle);
    pubblicaAperti();
}

} // namespace velui
