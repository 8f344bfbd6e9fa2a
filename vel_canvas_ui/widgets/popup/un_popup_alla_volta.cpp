#include "vel_canvas_ui/widgets/popup/un_popup_alla_volta.h"

#include "vel_canvas_ui/widgets/popup/manico_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/velo_popup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velui {

namespace {

using ProprietariPopup = std::vector<std::pair<const QObject*, std::function<void()>>>;

ProprietariPopup& proprietariPopup()
{
    static ProprietariPopup owners;
    return owners;
}

} // namespace

std::function<void()> UnPopupAllaVolta::iscrivi(const QObject* owner, std::function<void()> chiudi)
{
    auto& owners = proprietariPopup();
    for (auto& entry : owners) {
        if (entry.first == owner) {
            entry.second = chiudi;
            return chiudi;
        }
    }
    owners.emplace_back(owner, chiudi);
    return chiudi;
}

void UnPopupAllaVolta::cancella(const QObject* owner)
{
    auto& owners = proprietariPopup();
    owners.erase(std::remove_if(owners.begin(), owners.end(), [owner](const auto& entry) { return entry.first == owner; }),
                 owners.end());
}

void UnPopupAllaVolta::chiudiTutti()
{
    ManicoPopupSpostabile::chiudiTutti();
    VeloPopup::chiudiTutti();
    const ProprietariPopup snapshot = proprietariPopup();
    for (const auto& entry : snapshot) {
        if (entry.second)
            entry.second();
    }
}

} // namespace velui
