#pragma once
// A sub-page that takes the place of a pop-up's body while one item is edited: back arrow,
// icon badge and title, the content in a scrolling list, cancel and save. Save awaits the
// caller's callback (which shows its own failures and yields true only once stored); on true
// the sub-page goes back, on false it stays with its buttons enabled again.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class VelAgentTastoIcona;
class VelTastoPillola;

struct VelAgentPopupSubpageOpzioni {
    QString subtitle{};
    QString saveLabel{}; // "common.save" when empty
};

class VelAgentPopupSubpage : public QWidget {
    Q_OBJECT
public:
    using Salva = std::function<QCoro::Task<bool>()>;

    // Takes `content`. `onBack` leaves the sub-page; `onSave` stores the item.
    VelAgentPopupSubpage(const QString& title, const QString& icon, QWidget* content, std::function<void()> onBack,
                         Salva onSave, VelAgentPopupSubpageOpzioni opzioni = {}, QWidget* parent = nullptr);

    // The height of the sub-page: the available height when known and above 100, else 48 % of
    // the screen's height within 300..520.
    static int altezza(std::optional<int> available, int screenHeight);

    bool saving() const { return m_saving; }

    QSize sizeHint() const override;

private:
    QCoro::Task<> handleSave();
    void setSaving(bool saving);

    std::function<void()> m_onBack;
    Salva m_onSave;
    bool m_saving = false;
    VelAgentTastoIcona* m_back;
    VelTastoPillola* m_cancel;
    VelTastoPillola* m_save;
};

} // namespace vl
