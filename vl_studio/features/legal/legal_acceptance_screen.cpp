#include "vl_studio/features/legal/legal_acceptance_screen.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/kit/vel_card.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/legal/indirizzi_legali.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/errors/pannello_errore.h"
#include "vl_studio/shared/page/vel_page_header.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::legal {

namespace {

constexpr std::chrono::milliseconds kAvvisoSincronizzazione{6000};

// One of the two legal pages: its icon, its title, an open-elsewhere mark and a bottom rule.
class RigaPaginaLegale : public QAbstractButton {
public:
    RigaPaginaLegale(const QString& icona, const QString& titolo, const QString& chiave)
        : m_icona(icona)
    {
        setObjectName(chiave);
        setText(titolo);
        setCursor(Qt::PointingHandCursor);
        auto* riga = new QHBoxLayout(this);
        riga->setContentsMargins(0, 14, 0, 14);
        riga->setSpacing(12);
        m_simbolo = new QLabel;
        m_titolo = new QLabel(titolo);
        m_titolo->setWordWrap(true);
        m_apri = new QLabel;
        riga->addWidget(m_simbolo);
        riga->addWidget(m_titolo, 1);
        riga->addWidget(m_apri);
        m_theme = new VelThemeLink(this, [this] { aggiornaColori(); });
        aggiornaColori();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(velBorder(this)));
    }

private:
    void aggiornaColori()
    {
        const QColor testo = QColor::fromRgba(velTextPrimary(this));
        const QColor muto = QColor::fromRgba(velTextMuted(this));
        m_simbolo->setPixmap(velIcon(m_icona, QColor::fromRgba(velAccent(this)), 22));
        // The icon set has no open-in-new glyph: the forward arrow marks the page as elsewhere.
        m_apri->setPixmap(velIcon(VelIcone::arrowForward, muto, 18));
        m_titolo->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(testo.name()));
        update();
    }

    QString m_icona;
    QLabel* m_simbolo;
    QLabel* m_titolo;
    QLabel* m_apri;
    VelThemeLink* m_theme;
};

// The sentence beside the acceptance box: tapping it toggles the box too.
class FraseCasellaLegale : public QLabel {
public:
    FraseCasellaLegale(const QString& testo, QCheckBox* casella)
        : QLabel(testo)
        , m_casella(casella)
    {
        setObjectName(QStringLiteral("legale_casella_testo"));
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_casella->isEnabled())
            m_casella->toggle();
    }

private:
    QCheckBox* m_casella;
};

QString testoLegale(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

} // namespace

LegalAcceptanceScreen::LegalAcceptanceScreen(PortaLegale porta, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("legal_accept_screen"));
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    auto* scorri = new QScrollArea;
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);
    esterno->addWidget(scorri);

    auto* contenuto = new QWidget;
    m_colonna = new QVBoxLayout(contenuto);
    m_colonna->setContentsMargins(24, 16, 24, 24);
    m_colonna->setSpacing(0);

    VelPageHeaderDati dati;
    dati.title = testoLegale("roadmap_stubs.legal_title");
    m_colonna->addWidget(new VelPageHeader(std::move(dati)));
    m_colonna->addSpacing(16);

    const bool prova = m_porta.inProva && m_porta.inProva();
    auto* intro = new QLabel(testoLegale(prova ? "prova_studio.termini_intro" : "legal.accept_intro"));
    intro->setObjectName(QStringLiteral("legale_intro"));
    intro->setWordWrap(true);
    m_colonna->addWidget(intro);
    m_colonna->addSpacing(16);

    auto* privacy = new RigaPaginaLegale(VelIcone::privacy, testoLegale("privacy.policy_title"),
                                         QStringLiteral("legale_privacy"));
    // The icon set has no gavel: the shield stands for the terms.
    auto* termini = new RigaPaginaLegale(VelIcone::shield, testoLegale("privacy.terms_title"),
                                         QStringLiteral("legale_termini"));
    connect(privacy, &QAbstractButton::clicked, this, [this] { apriIndirizzo(privacyPolicyUrlFor(m_porta.lingua ? m_porta.lingua() : QString())); });
    connect(termini, &QAbstractButton::clicked, this, [this] { apriIndirizzo(termsOfServiceUrlFor(m_porta.lingua ? m_porta.lingua() : QString())); });
    m_colonna->addWidget(privacy);
    m_colonna->addWidget(termini);
    m_colonna->addSpacing(16);

    auto* rigaCasella = new QHBoxLayout;
    rigaCasella->setSpacing(8);
    m_casella = new QCheckBox;
    m_casella->setObjectName(QStringLiteral("legale_casella"));
    // The sentence is a label of its own: screen readers take the box's name from it.
    const QString frase = testoLegale("legal.accept_checkbox");
    m_casella->setAccessibleName(frase);
    rigaCasella->addWidget(m_casella, 0, Qt::AlignTop);
    rigaCasella->addWidget(new FraseCasellaLegale(frase, m_casella), 1);
    m_colonna->addLayout(rigaCasella);
    connect(m_casella, &QCheckBox::toggled, this, [this](bool acceso) { setAccettato(acceso); });
    m_colonna->addSpacing(16);

    m_accetta = new VelTastoPopup(testoLegale("legal.accept_button"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                  QStringLiteral("legale_accetta"));
    m_accetta->setMinimumHeight(44);
    connect(m_accetta, &QAbstractButton::clicked, this, [this] { velplat::start(submit()); });
    m_colonna->addWidget(m_accetta);
    m_colonna->addStretch(1);

    // At most 840 wide, at the top left.
    scorri->setWidget(new VelContent(contenuto));
    const auto sfondo = [this, scorri] {
        scorri->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }")
                                  .arg(QColor::fromRgba(velSurface(this)).name()));
    };
    new VelThemeLink(this, sfondo);
    sfondo();
    refresh();
}

void LegalAcceptanceScreen::setAccettato(bool accettato)
{
    m_accettato = accettato;
    refresh();
}

void LegalAcceptanceScreen::refresh()
{
    m_accetta->setEnabled(m_accettato && !m_inCorso);
    m_accetta->setBusy(m_inCorso);
    if (m_casella->isChecked() != m_accettato)
        m_casella->setChecked(m_accettato);

    // Only the accept button and the end of a submission refresh: never from inside the row.
    delete m_rigaErrore;
    m_rigaErrore = nullptr;
    if (m_errore) {
        m_rigaErrore = new RigaErrore(m_errore, testoLegale("roadmap_stubs.legal_title"));
        m_rigaErrore->setObjectName(QStringLiteral("legale_errore"));
        // Just above the accept button.
        m_colonna->insertWidget(m_colonna->indexOf(m_accetta), m_rigaErrore);
    }
}

void LegalAcceptanceScreen::apriIndirizzo(const QString& indirizzo)
{
    const QUrl url(indirizzo, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    const bool aperto = m_porta.apriNelBrowser && m_porta.apriNelBrowser(url);
    if (!aperto)
        mostraAvviso(this, testoLegale("legal.open_link_failed"));
}

QCoro::Task<> LegalAcceptanceScreen::submit()
{
    if (!m_accettato || m_inCorso)
        co_return;
    m_inCorso = true;
    m_errore = nullptr;
    refresh();

    QPointer<LegalAcceptanceScreen> self(this);
    // The door and the notices outlive the screen: a navigation may close it mid-way.
    const PortaLegale porta = m_porta;
    const PortaAvvisi avvisi = PortaAvvisi::di(this);
    std::exception_ptr errore;
    try {
        if (porta.inProva && porta.inProva()) {
            // The demo never reaches the back end: only this machine remembers the acceptance.
            co_await porta.segnaTerminiProva();
            if (!self)
                co_return;
            porta.clearLegalAcceptanceGate();
            porta.naviga(QStringLiteral("/"));
        } else {
            // The gate opens for this session whatever the back end answers.
            porta.clearLegalAcceptanceGate();
            bool registrata = true;
            try {
                co_await porta.acceptLegal();
            } catch (...) {
                registrata = false;
                qWarning() << "[legal] acceptance not recorded:" << velplat::exceptionText(std::current_exception());
            }
            if (!self)
                co_return;
            if (!registrata) {
                AvvisoOpzioni opzioni;
                opzioni.durata = kAvvisoSincronizzazione;
                avvisi.mostra(testoLegale("legal.accept_sync_warning"), opzioni);
            }
            porta.naviga(QStringLiteral("/"));
        }
    } catch (...) {
        errore = std::current_exception();
    }
    if (!self)
        co_return;
    m_errore = errore;
    m_inCorso = false;
    refresh();
}

} // namespace vl::legal

#include "moc_legal_acceptance_screen.cpp"
