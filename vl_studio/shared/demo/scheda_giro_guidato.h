#pragma once
// The tour card of the overview dashboard: offers the guided tour to a visitor of the demo who
// has not started it. Hidden while the demo is off, for a user who came from their own studio,
// while the tour is open, after the never-again choice, and once put off for this run.
//
//   list->addWidget(new vl::SchedaGiroGuidato(container, entraNelGiro));
//
// UI thread only.

#include "platform/state/notifier.h"
#include "platform/state/provider_container.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace vl {

class VelThemeLink;

// The visitor put the tour card off for this run of the application.
class SchedaGiroNascosta : public velplat::Notifier<bool> {
public:
    bool build(velplat::Ref&) override { return false; }
    void nascondi() { setState(true); }
};
inline const velplat::NotifierProvider<SchedaGiroNascosta> schedaGiroNascostaProvider(
    QStringLiteral("scheda_giro_nascosta"));

class SchedaGiroGuidato : public QWidget {
    Q_OBJECT
public:
    SchedaGiroGuidato(velplat::ProviderContainer& container, std::function<QCoro::Task<>()> entraNelGiro,
                      QWidget* parent = nullptr);

    // Whether the card is offered now.
    bool offerta() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiorna();

    velplat::ProviderContainer& m_container;
    std::function<QCoro::Task<>()> m_entra;
    QWidget* m_carta;
    velplat::ProviderSubscription m_giro;
    velplat::ProviderSubscription m_nascosta;
    VelThemeLink* m_theme;
};

} // namespace vl
