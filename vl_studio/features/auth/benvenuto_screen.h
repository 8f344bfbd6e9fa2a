#pragma once
// The greeting of an account just registered ("/benvenuto"): a guided tour or straight in.
// It leads to the notification sign-up ("/benvenuto/notifiche") while a new account has not
// passed here yet, else home ("/").
//
//   auto* screen = new vl::BenvenutoScreen(vl::PortaBenvenuto{...});

#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace vl::auth {

struct PortaBenvenuto {
    // The studio's data when it has arrived without error; empty while it has not.
    std::function<std::optional<nlohmann::ordered_json>()> studio;
    // Calls `suCambio` whenever the studio data changes; the holder keeps the listening alive.
    std::function<std::shared_ptr<void>(std::function<void()> suCambio)> ascoltaStudio;
    // The studio name the last sign-in answer carried.
    std::function<std::optional<QString>()> nomeRicordato;
    // permessoDopoBenvenuto.
    std::function<bool()> permessoDopoBenvenuto;
    // Starts the guided tour from the user's own studio (entering the demo first when off).
    std::function<QCoro::Task<>()> apriGiro;
    // Takes the application's router now; the navigator it returns works after this screen
    // has gone.
    std::function<std::function<void(QString)>()> router;
};

class BenvenutoScreen : public QWidget {
    Q_OBJECT
public:
    explicit BenvenutoScreen(PortaBenvenuto porta, QWidget* parent = nullptr);
    ~BenvenutoScreen() override;

    // The name to greet: the studio data's "name", else the remembered one; trimmed, "null"
    // counting as none.
    QString nomeStudio() const;

private:
    void refresh();
    QCoro::Task<> entra(bool giro);

    PortaBenvenuto m_porta;
    std::shared_ptr<void> m_ascolto;
    QLabel* m_titolo = nullptr;
};

} // namespace vl::auth
