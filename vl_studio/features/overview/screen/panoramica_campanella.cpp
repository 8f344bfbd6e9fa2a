#include "vl_studio/features/overview/screen/panoramica_campanella.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/screen/richieste_fra_studi.h"
#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/widget_watch.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

constexpr int kIcona = 22;

// A thin rule in the border colour; `spessa` for the one after the requests section.
class Riga : public QWidget {
public:
    Riga(bool spessa, QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(spessa ? 17 : 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() / 2, width(), 1), QColor::fromRgba(velBorder(this)));
    }
};

// The dialog's content: requests first, then one row per kind of thing that waits.
class Avvisi : public QWidget {
public:
    Avvisi(PanoramicaCampanella* campanella, velplat::ProviderContainer& container)
        : m_campanella(campanella)
        , m_container(container)
    {
        setObjectName(QStringLiteral("avvisi"));
        setMinimumWidth(300);
        auto* colonna = new QVBoxLayout(this);
        colonna->setContentsMargins(0, 0, 0, 0);
        colonna->setSpacing(0);
        // Built once: its tiles keep their busy state while the rows change.
        m_sezione = new QWidget(this);
        auto* sezione = new QVBoxLayout(m_sezione);
        sezione->setContentsMargins(0, 0, 0, 0);
        sezione->setSpacing(4);
        auto* etichetta = new VelTesto(S::current().t(QStringLiteral("overview.todo_requests")), {13, 600},
                                       velTextSecondary, m_sezione);
        sezione->addWidget(etichetta);
        sezione->addWidget(new AffiliationRequestsBanner(container, false, m_sezione));
        colonna->addWidget(m_sezione);
        m_resto = new QWidget(this);
        auto* resto = new QVBoxLayout(m_resto);
        resto->setContentsMargins(0, 0, 0, 0);
        resto->setSpacing(0);
        colonna->addWidget(m_resto);
        QObject::connect(campanella, &PanoramicaCampanella::contiCambiati, this, [this] { aggiorna(); });
        velplat::watchFromWidget(this, m_container, richiesteFraStudiProvider,
                                 [this](const RichiesteFraStudi&) { aggiorna(); });
    }

private:
    void aggiorna()
    {
        if (!m_campanella)
            return;
        const AvvisiConti conti = m_campanella->conti();
        const bool richieste = !m_container.read(richiesteFraStudiProvider).vuote();
        const S s = S::current();
        struct Voce {
            const QString& icona;
            const char* chiave;
            int numero;
            bool mostra;
            const char* percorso;
        };
        const Voce voci[] = {
            {VelIcone::eventAvailable, "overview.todo_close", conti.daChiudere, conti.daChiudere > 0, "/appointments"},
            {VelIcone::chatBubble, "overview.todo_unread", conti.nonLetti, !conti.nonLettiInAttesa && conti.nonLetti > 0,
             "/conversations"},
            {VelIcone::inventory, "overview.todo_low_stock", conti.sottoScorta, conti.sottoScorta > 0, "/inventory"},
            {VelIcone::lock, "overview.todo_email_ferme", conti.emailFerme, conti.emailFerme > 0,
             "/channels?canale=gmail"},
        };
        qDeleteAll(m_resto->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        auto* resto = m_resto->layout();
        int righe = 0;
        for (const Voce& voce : voci) {
            if (!voce.mostra)
                continue;
            if (righe > 0)
                resto->addWidget(new Riga(false, m_resto));
            const QString percorso = QString::fromUtf8(voce.percorso);
            PanoramicaRiga riga;
            riga.icona = voce.icona;
            riga.etichetta = s.t(QString::fromUtf8(voce.chiave));
            riga.numero = voce.numero;
            riga.chiave = QStringLiteral("avvisi_") + percorso.mid(1);
            QPointer<QWidget> self(this);
            riga.onTap = [self, percorso] {
                if (self)
                    vaiChiudendoIPopup(self, percorso);
            };
            resto->addWidget(new PanoramicaRigaDaFare(std::move(riga), m_resto));
            ++righe;
        }
        if (richieste && righe > 0)
            static_cast<QVBoxLayout*>(resto)->insertWidget(0, new Riga(true, m_resto));
        if (!richieste && righe == 0) {
            auto* vuoto = new VelTesto(s.t(QStringLiteral("overview.avvisi_vuoto")), {14, 400}, velTextSecondary,
                                       m_resto);
            vuoto->setObjectName(QStringLiteral("avvisi_vuoto"));
            resto->addWidget(vuoto);
        }
        m_sezione->setVisible(richieste);
    }

    QPointer<PanoramicaCampanella> m_campanella;
    velplat::ProviderContainer& m_container;
    QWidget* m_sezione;
    QWidget* m_resto;
};

// The accent badge at the bell's top right.
class Badge : public QLabel {
public:
    explicit Badge(QWidget* parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("panoramica_campanella_numero"));
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont piccolo = font();
        piccolo.setPixelSize(10);
        piccolo.setWeight(QFont::Bold);
        setFont(piccolo);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(velAccent(this)));
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        painter.setPen(QColor::fromRgba(velOnAccent(this)));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

int numeroAvvisi(const AvvisiConti& conti, int richieste)
{
    return conti.daChiudere + (conti.nonLettiInAttesa ? 0 : conti.nonLetti) + conti.sottoScorta + richieste
           + conti.accordoScuola + conti.emailFerme;
}

QString testoBadge(int numero)
{
    return numero > 9 ? QStringLiteral("9+") : QString::number(numero);
}

PanoramicaCampanella::PanoramicaCampanella(velplat::ProviderContainer& container, QWidget* parent)
    : QAbstractButton(parent)
    , m_container(container)
    , m_badge(new Badge(this))
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("panoramica_campanella"));
    setToolTip(S::current().t(QStringLiteral("overview.avvisi_title")));
    setAccessibleName(toolTip());
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { mostraAvvisi(this); });
    velplat::watchFromWidget(this, m_container, richiesteFraStudiProvider, [this](const RichiesteFraStudi& richieste) {
        m_richieste = richieste.totale();
        aggiorna();
    });
}

void PanoramicaCampanella::setConti(const AvvisiConti& conti)
{
    if (conti == m_conti)
        return;
    m_conti = conti;
    aggiorna();
    Q_EMIT contiCambiati();
}

int PanoramicaCampanella::numero() const
{
    return numeroAvvisi(m_conti, m_richieste);
}

void PanoramicaCampanella::aggiorna()
{
    const int n = numero();
    m_badge->setVisible(n > 0);
    static_cast<QLabel*>(m_badge)->setText(testoBadge(n));
    const int larghezza = std::max(16, m_badge->fontMetrics().horizontalAdvance(testoBadge(n)) + 8);
    m_badge->setGeometry(sizeHint().width() - larghezza - 2, 2, larghezza, 16);
    setAccessibleDescription(n > 0 ? testoBadge(n) : QString());
    update();
}

QSize PanoramicaCampanella::sizeHint() const
{
    return {40, 40};
}

void PanoramicaCampanella::paintEvent(QPaintEvent*)
{
    // A bell drawn in place: outlined while nothing waits, filled with a mark while something does.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colore = QColor::fromRgba(velTextPrimary(this));
    const QRectF box((width() - kIcona) / 2.0, (height() - kIcona) / 2.0, kIcona, kIcona);
    QPainterPath campana;
    const double l = box.left(), tp = box.top(), w = box.width();
    campana.moveTo(l + w * 0.5, tp + w * 0.12);
    campana.cubicTo(l + w * 0.78, tp + w * 0.12, l + w * 0.78, tp + w * 0.45, l + w * 0.78, tp + w * 0.62);
    campana.lineTo(l + w * 0.88, tp + w * 0.76);
    campana.lineTo(l + w * 0.12, tp + w * 0.76);
    campana.lineTo(l + w * 0.22, tp + w * 0.62);
    campana.cubicTo(l + w * 0.22, tp + w * 0.45, l + w * 0.22, tp + w * 0.12, l + w * 0.5, tp + w * 0.12);
    campana.closeSubpath();
    const bool attivo = numero() > 0;
    painter.setPen(QPen(colore, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(attivo ? QBrush(colore) : Qt::NoBrush);
    painter.drawPath(campana);
    painter.drawLine(QPointF(l + w * 0.42, tp + w * 0.88), QPointF(l + w * 0.58, tp + w * 0.88));
    if (underMouse() || hasFocus()) {
        QColor velo = colore;
        velo.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(velo);
        painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
    }
}

void mostraAvvisi(PanoramicaCampanella* campanella)
{
    auto* contenuto = new Avvisi(campanella, campanella->container());
    VelContentOpzioni opzioni;
    opzioni.maxWidth = 420;
    velplat::start(showVelContentDialog(campanella, S::current().t(QStringLiteral("overview.avvisi_title")), contenuto,
                                        opzioni));
}

} // namespace vl::overview

#include "moc_panoramica_campanella.cpp"
