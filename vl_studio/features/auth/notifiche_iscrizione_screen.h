#pragma once
// Asks a newly registered user, once, to turn notifications on ("/benvenuto/notifiche").
// Yes clears the wait on the push permission and registers now; not now leaves it waiting.
// Both end at home ("/").
//
//   auto* screen = new vl::NotificheIscrizioneScreen(vl::PortaNotificheIscrizione{...});

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace vl {
class VelTastoPopup;
}  // namespace vl

namespace vl::auth {

struct PortaNotificheIscrizione {
    // Clears permessoDopoBenvenuto.
    std::function<void()> cancellaPermesso;
    // PushMessagingService.afterLogin with the application's client. Empty: registration is
    // not available in this build and is skipped (logged).
    std::function<QCoro::Task<>()> registraPush;
    std::function<void(QString location)> naviga;
};

class NotificheIscrizioneScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLimiteRegistrazione{20000};

    explicit NotificheIscrizioneScreen(PortaNotificheIscrizione porta, QWidget* parent = nullptr);

    bool occupato() const { return m_occupato; }
    // The limit on the registration; tests shorten it.
    void setLimite(std::chrono::milliseconds limite) { m_limite = limite; }

private:
    QCoro::Task<> si();
    void nonOra();

    PortaNotificheIscrizione m_porta;
    bool m_occupato = false;
    std::chrono::milliseconds m_limite = kLimiteRegistrazione;
    VelTastoPopup* m_si = nullptr;
    VelTastoPopup* m_nonOra = nullptr;
};

} // namespace vl::auth
