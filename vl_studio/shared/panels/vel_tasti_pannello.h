#pragma once
// The foot of a panel: cancel (a text pill that closes the panel) and confirm (an accent pill),
// right-aligned; an optional leading component that shares the row from 480 px of width (when
// it all fits at the text size in force) and stands above the buttons otherwise; an optional
// reason text right-aligned above all.

#include <QWidget>

#include <functional>

namespace vl {

class VelTastoPillola;
class VelTesto;

struct VelTastiPannelloDati {
    QWidget* leading = nullptr; // taken
    QString reason{};
    // Without one the confirm button is disabled.
    std::function<void()> onConfirm{};
    QString confirmLabel{};
    // The confirm label gives way to an 18 px progress ring.
    bool confirmBusy = false;
    bool cancelEnabled = true;
};

class VelTastiPannello : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRigaDa = 480; // width from which the leading component shares the row

    explicit VelTastiPannello(VelTastiPannelloDati dati, QWidget* parent = nullptr);

    void setReason(const QString& reason);
    void setOnConfirm(std::function<void()> onConfirm);
    void setConfirmBusy(bool busy);
    void setCancelEnabled(bool enabled);

    VelTastoPillola* cancelButton() const { return m_cancel; }
    VelTastoPillola* confirmButton() const { return m_confirm; }
    VelTesto* reasonLabel() const { return m_reason; }
    QWidget* leading() const { return m_leading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int place(int width, bool apply) const;

    QWidget* m_leading;
    VelTesto* m_reason;
    VelTastoPillola* m_cancel;
    VelTastoPillola* m_confirm;
    std::function<void()> m_onConfirm;
};

} // namespace vl
