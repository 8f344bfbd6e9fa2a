#include "vl_studio/features/overview/widgets/panoramica_andamento.h"

#include "platform/state/widget_watch.h"
#include "platform/ui/overlay_host.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr int kChevron = 18;
constexpr int kVoceAltezza = 48;
constexpr int kVocePadH = 16;
constexpr int kSottoGrafico = 12;

// One entry of the measure menu: the measure's name, the current one marked.
class VoceMisura : public QAbstractButton {
public:
    VoceMisura(const QString& nome, bool corrente, QWidget* parent)
        : QAbstractButton(parent)
        , m_tema(new VelThemeLink(this, [this] { update(); }))
    {
        setText(nome);
        setAccessibleName(nome);
        setCheckable(true);
        setChecked(corrente);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        const QFont font = m_tema->theme()->font(14);
        return {2 * kVocePadH + VelTheme::textWidth(font, text()), kVoceAltezza};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The check state is the menu's current entry; a click only chooses.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& tema = m_tema->theme()->data();
        QPainter painter(this);
        if (isChecked() || isDown() || underMouse() || hasFocus())
            painter.fillRect(rect().adjusted(1, 0, -1, 0),
                             QColor::fromRgba(withOpacity(velTextPrimary(tema), isChecked() ? 0.10 : 0.06)));
        QFont font = m_tema->theme()->font(14);
        font.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(velTextPrimary(tema)));
        const int disponibile = std::max(0, width() - 2 * kVocePadH);
        painter.drawText(QRect(kVocePadH, 0, disponibile, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(text(), Qt::ElideRight, disponibile));
    }

private:
    VelThemeLink* m_tema;
};

// The menu's surface: rounded, bordered, in the surface colour.
class MenuMisure : public QWidget {
public:
    MenuMisure()
        : m_tema(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("panoramica_andamento_menu"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->setSpacing(0);
        setMinimumWidth(180);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& tema = m_tema->theme()->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(velBorder(tema)), 1));
        painter.setBrush(QColor::fromRgba(velSurface(tema)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    VelThemeLink* m_tema;
};

} // namespace

PanoramicaTastoMisura::PanoramicaTastoMisura(QWidget* parent)
    : QAbstractButton(parent)
    , m_etichetta(new PanoramicaDissolvenza(QString(), {13, 600}, velTextSecondary, this))
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("panoramica_andamento_misura"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(6, 4, 4, 4);
    riga->setSpacing(2);
    riga->addWidget(m_etichetta, 0, Qt::AlignVCenter);
    riga->addSpacing(kChevron);
    m_etichetta->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanoramicaTastoMisura::setNome(const QString& nome)
{
    setAccessibleName(nome);
    m_etichetta->setText(nome);
    updateGeometry();
}

QString PanoramicaTastoMisura::nome() const
{
    return m_etichetta->text();
}

void PanoramicaTastoMisura::paintEvent(QPaintEvent*)
{
    const VelThemeData& tema = m_tema->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(tema), isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // The chevron pointing down: the right-pointing icon turned a quarter.
    const QPixmap chevron = velIcon(VelIcone::chevronRight, QColor::fromRgba(velTextSecondary(tema)), kChevron);
    const QRectF dove(width() - 4 - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron);
    painter.translate(dove.center());
    painter.rotate(90);
    painter.drawPixmap(QRectF(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron), chevron, QRectF(chevron.rect()));
}

PanoramicaAndamento::PanoramicaAndamento(velplat::ProviderContainer& container, PanoramicaSerie serie, double altezza,
                                         std::vector<PanoramicaMisura> misure, PanoramicaNomeMisuraFn nomeMisura,
                                         const PanoramicaMisuraHolder* misuraProvider, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_serie(std::move(serie))
    , m_altezza(altezza)
    , m_misure(std::move(misure))
    , m_nomeMisura(std::move(nomeMisura))
    , m_provider(misuraProvider ? misuraProvider : &panoramicaMisuraProvider)
    , m_misura(m_misure.empty() ? PanoramicaMisura::messaggi : m_misure.front())
    , m_scelta(m_misura)
    , m_tasto(new PanoramicaTastoMisura)
{
    Q_ASSERT(!m_misure.empty());
    const S s = S::current();
    auto* contenuto = new QWidget;
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    m_vuoto = new PanoramicaVuoto(s.t(QStringLiteral("overview.trend_empty")));
    colonna->addWidget(m_vuoto);
    m_grafico = new QWidget;
    auto* grafico = new QVBoxLayout(m_grafico);
    grafico->setContentsMargins(0, 0, 0, 0);
    grafico->setSpacing(kSottoGrafico);
    m_didascalia = new PanoramicaDissolvenza(QString(), {13, 400}, velTextSecondary);
    grafico->addWidget(m_didascalia);
    colonna->addWidget(m_grafico);

    m_gruppo = new PanoramicaGruppo(s.t(QStringLiteral("overview.trend_title")), m_tasto, contenuto, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gruppo);

    connect(m_tasto, &QAbstractButton::clicked, this, &PanoramicaAndamento::apriMenu);
    velplat::watchFromWidget(this, m_container, *m_provider, [this](const PanoramicaMisura& scelta) {
        m_scelta = scelta;
        aggiorna();
    });
}

void PanoramicaAndamento::setSerie(PanoramicaSerie serie)
{
    m_serie = std::move(serie);
    aggiorna();
}

QString PanoramicaAndamento::nomeMisura(PanoramicaMisura misura) const
{
    if (m_nomeMisura) {
        if (std::optional<QString> nome = m_nomeMisura(misura))
            return *nome;
    }
    return panoramicaNomeMisura(S::current(), misura);
}

void PanoramicaAndamento::aggiorna()
{
    // A measure this tile does not offer leaves the holder alone and shows the first offered.
    const bool offerta = std::find(m_misure.begin(), m_misure.end(), m_scelta) != m_misure.end();
    m_misura = offerta ? m_scelta : m_misure.front();
    const PanoramicaMisura m = m_misura;
    m_tasto->setNome(nomeMisura(m));

    const bool vuota = m_serie.giorni.isEmpty();
    m_vuoto->setVisible(vuota);
    m_grafico->setVisible(!vuota);
    if (vuota)
        return;

    const S s = S::current();
    std::optional<QList<double>> prima;
    if (m_serie.prima) {
        const auto trovata = m_serie.prima->find(m);
        if (trovata != m_serie.prima->end())
            prima = trovata->second;
    }
    const DatiGrafico gruppi = raggruppaPerGrafico(m_serie.giorni, m_serie.valori(m), prima);

    PanoramicaCurvaDati dati;
    for (const QDate& giorno : gruppi.giorni)
        dati.date.push_back(giorno.startOfDay());
    dati.valori.assign(gruppi.valori.begin(), gruppi.valori.end());
    if (gruppi.prima && gruppi.prima->size() == gruppi.valori.size())
        dati.prima = std::vector<double>(gruppi.prima->begin(), gruppi.prima->end());
    dati.formato = [s, m](double v) { return panoramicaValore(s, m, v); };
    dati.data = [s](const QDateTime& quando) { return panoramicaData(s, quando); };
    dati.altezza = m_altezza;
    dati.etichettaPrima = s.t(QStringLiteral("overview.trend_before"));
    const bool euro = m == PanoramicaMisura::incassi || m == PanoramicaMisura::costoAi;
    dati.formatoAsse = [s, euro](double v) { return panoramicaCorto(s, v, euro); };
    if (m_curva) {
        m_curva->setDati(std::move(dati));
    } else {
        m_curva = new PanoramicaCurva(std::move(dati));
        m_curva->setObjectName(QStringLiteral("panoramica_curva"));
        static_cast<QVBoxLayout*>(m_grafico->layout())->insertWidget(0, m_curva);
        // A child added to a shown parent would appear only on the next loop turn.
        m_curva->show();
    }

    QStringList parti = {s.t(QStringLiteral("overview.trend_average"),
                             {{QStringLiteral("value"), panoramicaValore(s, m, m_serie.media(m))}})};
    if (const auto picco = m_serie.picco(m)) {
        parti.append(s.t(QStringLiteral("overview.trend_peak"), {{QStringLiteral("day"), panoramicaData(s, picco->first.startOfDay())},
                                                                  {QStringLiteral("value"), panoramicaValore(s, m, picco->second)}}));
    }
    if (m_serie.prima)
        parti.append(s.t(QStringLiteral("overview.trend_dashed")));
    m_didascalia->setText(parti.join(QStringLiteral(" · ")));
}

void PanoramicaAndamento::scegli(PanoramicaMisura misura)
{
    m_container.readNotifier(*m_provider).set(misura);
}

void PanoramicaAndamento::apriMenu()
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(this);
    auto* menu = new MenuMisure;
    QPointer<PanoramicaAndamento> tile(this);
    QPointer<velplat::OverlayHost> guardia(host);
    for (const PanoramicaMisura voceMisura : m_misure) {
        auto* voce = new VoceMisura(nomeMisura(voceMisura), voceMisura == m_misura, menu);
        menu->layout()->addWidget(voce);
        connect(voce, &QAbstractButton::clicked, voce, [tile, guardia, voceMisura] {
            // The pop-up is deleted later, so choosing after closing is safe.
            if (guardia)
                guardia->closePopup();
            if (tile)
                tile->scegli(voceMisura);
        });
    }
    host->showPopup(menu, QRect(m_tasto->mapTo(host->root(), QPoint(0, 0)), m_tasto->size()));
}

} // namespace vl::overview

#include "moc_panoramica_andamento.cpp"
