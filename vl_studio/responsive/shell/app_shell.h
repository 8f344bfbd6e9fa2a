#pragma once
// The frame around every page of the studio: the desktop shell (sidebar beside the page) from
// 900 logical pixels of window width, the phone shell (page above a bottom bar, a menu sheet
// for the rest) below. It marks the current entry, shows the badges, records every location
// in the navigation history and turns back requests into the application's own back step.
// It also holds the incoming WhatsApp call ringer, so a call rings on every page.

#include "vl_studio/responsive/shell/voci_navigazione.h"

#include "platform/state/provider.h"
#include "platform/state/provider_subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
class Router;
}

namespace vl {

class AppShellSidebar;
class BarraInBasso;
class StrisciaCollegamentiPersi;
class VelTestataTelefono;
namespace conversations {
class SquilloChiamateWa;
}

// What the shell shows from areas outside it. Left alone: no badges, no studio name, no site
// switcher.
struct ContenutiGuscio {
    // The badge figures; zeros when empty.
    std::function<ContiNavigazione()> conti;
    // The studio's name; empty while it loads or when missing.
    std::function<QString()> nomeStudio;
    // The site switcher, full (desktop) or compact (phone menu); none when empty.
    std::function<QWidget*(bool compatto)> selettoreSede;
    // Runs `onChange` whenever a badge figure or the name may have changed, until the returned
    // holder is released; nothing to follow when empty.
    std::function<std::shared_ptr<void>(std::function<void()> onChange)> ascolta;
};

extern const velplat::Provider<ContenutiGuscio> contenutiGuscioProvider;

class AppShell : public QWidget {
    Q_OBJECT

public:
    // `childArea` holds the pages; the shell places it and keeps it across layout changes.
    // The interface language, the session and the contents come from `container`.
    AppShell(velplat::ProviderContainer& container, velplat::Router* router, QWidget* childArea,
             QWidget* parent = nullptr);
    ~AppShell() override;

    bool isDesktop() const { return m_desktop; }
    // The matched location (no query) the shell shows.
    QString location() const { return m_location; }
    int currentIndex() const { return m_currentIndex; }
    AppShellSidebar* sidebar() const { return m_sidebar; }
    // The incoming-call ringer, on while a studio's own session is signed in.
    conversations::SquilloChiamateWa* squillo() const { return m_squillo; }
    BarraInBasso* barra() const { return m_barra; }

    // One back step: the previous location of the history, else the overview, else (when
    // `esci` is set) closing the window. True when something happened.
    bool indietro(bool esci);

    // Re-reads badges and the collaborations entry (call when their sources change).
    void aggiorna();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void posiziona();
    void costruisciDesktop();
    void costruisciTelefono();
    void smonta();
    void locationChanged();
    void apriMenu();
    void portaInCima();
    void contenutiCambiati();

    velplat::ProviderContainer& m_container;
    QPointer<velplat::Router> m_router;
    QPointer<QWidget> m_child;
    ContenutiGuscio m_contenuti;
    std::shared_ptr<void> m_ascoltoContenuti;
    // Closes the phone menu's panel while it is open.
    std::function<void()> m_chiudiMenu;
    QString m_location;
    int m_currentIndex = -1;
    bool m_desktop = true;
    bool m_built = false;
    QWidget* m_telaio = nullptr;
    StrisciaCollegamentiPersi* m_striscia = nullptr;
    velplat::ProviderSubscription m_sezioni;
    velplat::ProviderSubscription m_richiesteAffiliazione;
    velplat::ProviderSubscription m_portaleUnito;
    conversations::SquilloChiamateWa* m_squillo = nullptr;
    velplat::ProviderSubscription m_sessionePerSquillo;
    QWidget* m_holder = nullptr;
    AppShellSidebar* m_sidebar = nullptr;
    BarraInBasso* m_barra = nullptr;
    VelTestataTelefono* m_testata = nullptr;
    QWidget* m_corpo = nullptr;
};

} // namespace vl
