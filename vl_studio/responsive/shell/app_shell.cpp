#include "vl_studio/responsive/shell/app_shell.h"

#include "vl_studio/responsive/shell/app_shell_sidebar.h"
#include "vl_studio/responsive/shell/barra_in_basso.h"
#include "vl_studio/responsive/shell/menu_telefono.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/i18n/locale_notifier.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vl_studio/shared/kit/vel_spazio.h"
#include "vl_studio/shared/page/layout_breakpoints.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/core/router/cronologia_navigazione.h"
#include "vl_studio/shared/navigation/indietro_dentro.h"
#include "vl_studio/shared/connections/striscia_collegamenti_persi.h"
#include "vl_studio/core/affiliations/osservatore_affiliazioni.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"
#include "vl_studio/features/conversations/calls/squillo_chiamate_wa.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/location.h"
#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "platform/ui/after_frame.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vl {

namespace {

// The product's name stands in while the studio's loads, or when it has none.
QString nomeMostrato(const QString& nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Velarion Studio") : nome;
}

// The studio's name over the site switcher, at the top of the desktop sidebar.
QWidget* intestazioneSidebar(const QString& nome, QWidget* sede)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("menu_principale_intestazione"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 5, 0, 0);
    column->setSpacing(VelSpazio::s);
    auto* name = new QLabel(nomeMostrato(nome), header);
    name->setObjectName(QStringLiteral("menu_principale_studio"));
    name->setFont(VelTheme::of(header)->font(20, QFont::Bold));
    name->setTextFormat(Qt::PlainText);
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    if (sede)
        column->addWidget(sede);
    return header;
}

class DivisoreVerticale : public QWidget {
public:
    explicit DivisoreVerticale(QWidget* parent)
        : QWidget(parent)
    {
        setFixedWidth(VelMisura::linea);
        new VelThemeLink(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgba(velBorder(this)));
    }
};

} // namespace

const velplat::Provider<ContenutiGuscio> contenutiGuscioProvider(QStringLiteral("contenuti_guscio"),
                                                                 [](velplat::Ref&) { return ContenutiGuscio{}; });

AppShell::AppShell(velplat::ProviderContainer& container, velplat::Router* router, QWidget* childArea, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_child(childArea)
    , m_contenuti(container.read(contenutiGuscioProvider))
{
    setObjectName(QStringLiteral("vl_guscio"));
    new VelThemeLink(this, [this] { update(); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The lost-connections band spans the whole frame, above the sidebar and the page.
    m_telaio = new QWidget;
    auto* inner = new QVBoxLayout(m_telaio);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    m_striscia = new StrisciaCollegamentiPersi(m_container, m_router, m_telaio, this);
    outer->addWidget(m_striscia);
    if (m_router)
        connect(m_router, &velplat::Router::locationChanged, this, &AppShell::locationChanged);
    // One shell at a time takes the application's back step.
    QPointer<AppShell> self(this);
    indietroDellaShell() = [self] { return self && self->indietro(true); };
    // Incoming calls ring for a signed-in studio (not for an artist's portal).
    m_squillo = new conversations::SquilloChiamateWa(m_container, this);
    m_sessionePerSquillo = m_container.listen(
        authProvider,
        [self](const AuthState*, const AuthState& sessione) {
            if (self && self->m_squillo)
                self->m_squillo->setAttivo(sessione.isAuthenticated && !sessione.isArtist());
        },
        true);
    if (m_contenuti.ascolta)
        m_ascoltoContenuti = m_contenuti.ascolta([self] {
            if (self)
                self->contenutiCambiati();
        });
    locationChanged();
}

void AppShell::contenutiCambiati()
{
    if (m_sidebar) {
        if (auto* nome = m_sidebar->findChild<QLabel*>(QStringLiteral("menu_principale_studio")))
            nome->setText(nomeMostrato(m_contenuti.nomeStudio ? m_contenuti.nomeStudio() : QString()));
    }
    aggiorna();
}

AppShell::~AppShell()
{
    indietroDellaShell() = nullptr;
    if (m_testata)
        m_testata->rilascia();
    // The pages belong to the router's view, not to the shell.
    if (m_child)
        m_child->setParent(nullptr);
}

void AppShell::smonta()
{
    if (m_testata)
        m_testata->rilascia();
    if (m_child)
        m_child->setParent(nullptr);
    while (QLayoutItem* item = m_telaio->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_sidebar = nullptr;
    m_barra = nullptr;
    m_testata = nullptr;
    m_corpo = nullptr;
    m_holder = nullptr;
}

void AppShell::costruisciDesktop()
{
    smonta();
    m_holder = new QWidget(m_telaio);
    auto* row = new QHBoxLayout(m_holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString nome = m_contenuti.nomeStudio ? m_contenuti.nomeStudio() : QString();
    QWidget* sede = m_contenuti.selettoreSede ? m_contenuti.selettoreSede(false) : nullptr;
    m_sidebar = new AppShellSidebar(m_container, intestazioneSidebar(nome, sede), m_holder);
    row->addWidget(m_sidebar);
    row->addWidget(new DivisoreVerticale(m_holder));
    if (m_child) {
        row->addWidget(m_child, 1);
        m_child->show();
    }
    m_telaio->layout()->addWidget(m_holder);
}

void AppShell::costruisciTelefono()
{
    smonta();
    m_holder = new QWidget(m_telaio);
    auto* column = new QVBoxLayout(m_holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool editor = eEditorDiDisegno(m_location);
    if (m_child) {
        if (editor) {
            m_corpo = m_child;
        } else {
            m_testata = new VelTestataTelefono(m_child, m_holder);
            m_corpo = m_testata;
        }
        m_corpo->setObjectName(m_corpo == m_child ? m_corpo->objectName() : QStringLiteral("corpo_telefono"));
        column->addWidget(m_corpo, 1);
        m_child->show();
    }
    m_barra = new BarraInBasso(m_holder);
    connect(m_barra, &BarraInBasso::toccata, this, [this](int index) {
        if (index == kPostoMenu) {
            apriMenu();
        } else if (index == postoCorrente(m_location)) {
            portaInCima();
        } else if (m_router) {
            m_router->go(postiInBasso()[index].path);
        }
    });
    column->addWidget(m_barra);
    m_telaio->layout()->addWidget(m_holder);
}

void AppShell::posiziona()
{
    const bool desktop = isAppShellDesktopLayout(window() ? window()->size() : size());
    const bool editorChanged = !desktop && m_built && !m_desktop
        && (m_testata == nullptr) != eEditorDiDisegno(m_location);
    if (m_built && desktop == m_desktop && !editorChanged)
        return;
    m_desktop = desktop;
    m_built = true;
    if (desktop)
        costruisciDesktop();
    else
        costruisciTelefono();
    aggiorna();
}

void AppShell::aggiorna()
{
    // Not over the design editor, and only for a studio's own session.
    const AuthState sessione = m_container.read(authProvider);
    const bool studio = sessione.isAuthenticated && !sessione.isArtist();
    m_striscia->setLocation(m_location);
    m_striscia->setAttivo(studio && !m_location.startsWith(QStringLiteral("/design")));
    // The realtime section refresh runs while a studio's shell is shown.
    if (studio && !m_sezioni.isActive())
        m_sezioni = m_container.listen(sezioniTempoRealeProvider,
                                       [](const std::shared_ptr<RinfrescoSezioni>*, const std::shared_ptr<RinfrescoSezioni>&) {});
    else if (!studio)
        m_sezioni.close();
    // So do the affiliation watchers: the requests both ways and the merged host data.
    using Osservatore = std::shared_ptr<OsservatoreAffiliazioni>;
    if (studio && !m_richiesteAffiliazione.isActive())
        m_richiesteAffiliazione = m_container.listen(affiliationNotificationsWatcherProvider,
                                                     [](const Osservatore*, const Osservatore&) {});
    else if (!studio)
        m_richiesteAffiliazione.close();
    if (studio && !m_portaleUnito.isActive())
        m_portaleUnito = m_container.listen(unifiedPortalRealtimeWatcherProvider,
                                            [](const Osservatore*, const Osservatore&) {});
    else if (!studio)
        m_portaleUnito.close();
    const ContiNavigazione conti = m_contenuti.conti ? m_contenuti.conti() : ContiNavigazione{};
    const QList<NavItem> voci = vociFiltrate(conti.hasCollaborationsNav);
    m_currentIndex = indiceVoceMenu(m_location, voci);
    if (m_sidebar) {
        QList<AppShellSidebarEntry> entries;
        const S testi = S::current();
        for (const NavItem& voce : voci) {
            AppShellSidebarEntry entry;
            entry.key = voce.key;
            entry.icon = voce.icon;
            entry.label = testi.t(labelI18nKey(voce.key));
            entry.group = voce.group;
            entry.count = contoDellaVoce(voce.path, conti);
            const QString path = voce.path;
            QPointer<velplat::Router> router = m_router;
            entry.onTap = [router, path] {
                if (router)
                    router->go(path);
            };
            entries << entry;
        }
        m_sidebar->setEntries(entries, m_currentIndex);
    }
    if (m_barra) {
        QList<int> counts;
        for (int i = 0; i < kPostoMenu; ++i)
            counts << contoDellaVoce(postiInBasso()[i].path, conti);
        counts << 0;
        m_barra->aggiorna(postoCorrente(m_location), counts);
        m_barra->setVisible(!barraNascosta(m_location));
    }
    update();
}

void AppShell::locationChanged()
{
    const QString current = m_router ? m_router->currentLocation() : QString();
    // A router that has not navigated yet shows the overview.
    m_location = current.startsWith(QLatin1Char('/')) ? velplat::Location::parse(current).path() : QStringLiteral("/");
    posiziona();
    aggiorna();
    QPointer<AppShell> self(this);
    const QString location = m_location;
    velplat::afterFrame(this, [self, location] {
        if (self)
            self->m_container.readNotifier(cronologiaNavigazioneProvider).visita(location);
    });
}

bool AppShell::indietro(bool esci)
{
    // A page pushed inside the section, or a nested view holding the back step, goes first.
    if (ritornoDentroLaSezione(this, m_router))
        return true;
    const QStringList cronologia = m_container.read(cronologiaNavigazioneProvider);
    if (const auto destinazione = destinazioneRitorno(cronologia, m_location)) {
        if (m_router)
            m_router->go(*destinazione);
        return true;
    }
    if (esci && window()) {
        window()->close();
        return true;
    }
    return false;
}

void AppShell::apriMenu()
{
    const ContiNavigazione conti = m_contenuti.conti ? m_contenuti.conti() : ContiNavigazione{};
    const QList<NavItem> voci = vociDelMenu(vociFiltrate(conti.hasCollaborationsNav));
    auto* menu = new MenuTelefono(voci, m_contenuti.nomeStudio ? m_contenuti.nomeStudio() : QString(),
                                  m_container.read(localeProvider),
                                  [conti](const QString& path) { return contoDellaVoce(path, conti); },
                                  m_contenuti.selettoreSede ? m_contenuti.selettoreSede(true) : nullptr);
    QPointer<AppShell> self(this);
    connect(menu, &MenuTelefono::sceltaVoce, this, [self](const QString& path) {
        if (!self)
            return;
        if (self->m_chiudiMenu)
            self->m_chiudiMenu();
        if (self->m_router)
            self->m_router->go(path);
    });
    connect(menu, &MenuTelefono::sceltaLingua, this, [self](const QString& code) {
        if (self)
            velplat::start(self->m_container.readNotifier(localeProvider).setLocale(code));
    });
    // The menu opens in the kit's panel (a bottom sheet on a phone); a tile's tap closes it.
    VelPanelBuilder<bool> builder = [self, menu](velplat::ModalController<bool>& controller) -> QWidget* {
        if (self) {
            velplat::ModalController<bool> copia = controller;
            self->m_chiudiMenu = [copia]() mutable { copia.dismiss(); };
        }
        return menu;
    };
    velplat::start(showVelPanel<bool>(m_barra, std::move(builder)));
}

void AppShell::portaInCima()
{
    if (!m_corpo)
        return;
    const int duration = int(VelMovimento::per(this, std::chrono::milliseconds(250)).count());
    const QList<QAbstractScrollArea*> areas = m_corpo->findChildren<QAbstractScrollArea*>();
    for (QAbstractScrollArea* area : areas) {
        QScrollBar* bar = area->verticalScrollBar();
        if (!bar || bar->value() <= bar->minimum())
            continue;
        if (duration == 0) {
            bar->setValue(bar->minimum());
            continue;
        }
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(duration);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        animation->setEndValue(bar->minimum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void AppShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    posiziona();
}

void AppShell::paintEvent(QPaintEvent*)
{
    // The design editor draws its own canvas behind everything.
    if (eEditorDiDisegno(m_location))
        return;
    QPainter(this).fillRect(rect(), QColor::fromRgba(velBackground(this)));
}

} // namespace vl

#include "moc_app_shell.cpp"
