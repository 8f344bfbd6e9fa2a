#pragma once
// The reminder to confirm the account's e-mail: its state read from "/auth/me", the amber strip
// near the top of the overview, and the six-digit code dialog (also opened by the application's
// root when the back end refuses a request for an unconfirmed e-mail).
//
//   auto* strip = new vl::StrisciaConfermaEmail(container);    // no room while nothing to confirm
//   vl::start(vl::chiediCodiceConferma(this, container, email));

#include "platform/state/future_provider.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelTesto;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class OverviewRepository;

struct StatoConfermaEmail {
    bool daConfermare = false;
    std::optional<QDateTime> entro;
    QString email;

    // Read from the answer of "/auth/me".
    static StatoConfermaEmail daMe(const nlohmann::ordered_json& me);
    // Whole days left before the deadline: ceil(whole hours / 24) while hours remain, else 0.
    int giorniRimasti(const QDateTime& now) const;

    bool operator==(const StatoConfermaEmail&) const = default;
};

// Empty for no session or an artist; any failure gives the empty state.
extern const velplat::FutureProvider<StatoConfermaEmail> statoConfermaEmailProvider;

// The code dialog for `email`; completes once it is closed. A confirmed code re-reads the
// state (the strip goes) and thanks the user while `place` is still shown.
QCoro::Task<> chiediCodiceConferma(QWidget* place, velplat::ProviderContainer& container, QString email);

// The amber strip "striscia_conferma_email"; hidden (no room) until there is something to confirm.
class StrisciaConfermaEmail : public QWidget {
public:
    explicit StrisciaConfermaEmail(velplat::ProviderContainer& container, QWidget* parent = nullptr);
    ~StrisciaConfermaEmail() override;

    const StatoConfermaEmail& stato() const { return m_stato; }
    // The text shown, with the days left computed from `now`.
    QString testo(const QDateTime& now) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void mostra(const velplat::AsyncValue<StatoConfermaEmail>& value);
    QCoro::Task<> rimanda();

    velplat::ProviderContainer& m_container;
    // Its requests end with the strip.
    std::unique_ptr<OverviewRepository> m_repository;
    StatoConfermaEmail m_stato;
    VelTesto* m_titolo;
    VelTesto* m_testo;
    VelThemeLink* m_tema;
};

} // namespace vl::overview
