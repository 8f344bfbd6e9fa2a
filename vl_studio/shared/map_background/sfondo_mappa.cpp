#include "vl_studio/shared/map_background/sfondo_mappa.h"

#include "platform/async/zone_handler.h"
#include "platform/files/app_folders.h"
#include "platform/maps/tile_loader.h"
#include "platform/maps/vector_tile_layer.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/core/demo/http_con_guardia.h"

#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vl {

namespace {

// The plain surface shown while there is no style to draw.
class SuperficieVuota final : public QWidget {
public:
    explicit SuperficieVuota(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("sfondo_mappa_vuoto"));
    }

    QRgb colore() const { return velSurfaceVariant(this); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(colore()));
    }
};

} // namespace

SfondoMappa::SfondoMappa(bool grigia, QWidget* parent, std::unique_ptr<velplat::DebounceTimer> timerRiprova)
    : QWidget(parent)
    , m_grigia(grigia)
    , m_riprova(kRiprova, velplat::Debounce::Mode::Postpone, [this] { riprova(); }, std::move(timerRiprova))
    , m_layout(new QVBoxLayout(this))
    , m_tema(new VelThemeLink(this, [this] {
        refresh();
        if (m_contenuto)
            m_contenuto->update();
    }))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    refresh();
}

SfondoMappa::~SfondoMappa()
{
    m_riprova.cancel();
}

std::shared_ptr<velplat::TileLoader> SfondoMappa::caricatoreTessere()
{
    static const std::shared_ptr<velplat::TileLoader> caricatore = [] {
        QString cartella;
        try {
            cartella = velplat::AppFolders().cacheDir() + QStringLiteral("/tiles");
        } catch (const velplat::FileError& errore) {
            // Without a cache folder every tile comes from the network.
            qDebug().noquote() << "[mappa] nessuna cache delle tessere:" << errore.what();
        }
        return std::make_shared<velplat::TileLoader>(std::shared_ptr<ClientHttp>(httpConGuardia()), cartella);
    }();
    return caricatore;
}

void SfondoMappa::setCenter(double latitude, double longitude, double zoom)
{
    m_latitudine = latitude;
    m_longitudine = longitude;
    m_zoom = zoom;
    if (auto* strato = qobject_cast<velplat::VectorTileLayer*>(m_contenuto))
        strato->setCenter(latitude, longitude, zoom);
}

StileMappa SfondoMappa::sceltaDa() const
{
    if (!m_grigia)
        return StileMappa::colori;
    return VelTheme::of(this)->data().isDark() ? StileMappa::grigiaScura : StileMappa::grigia;
}

void SfondoMappa::refresh()
{
    const StileMappa scelta = sceltaDa();
    if (m_scelto != scelta) {
        m_scelto = scelta;
        chiedi(scelta);
    }
    const bool letto = m_mostrato && m_mostrato->carico.finito() && m_mostrato->stile;
    if (!letto) {
        if (!dynamic_cast<SuperficieVuota*>(m_contenuto))
            mostra(new SuperficieVuota(this));
        return;
    }
    auto* strato = qobject_cast<velplat::VectorTileLayer*>(m_contenuto);
    const QString chiave = QStringLiteral("sfondo_mappa_") + nomeStileMappa(m_stileMostrato);
    if (strato && strato->mapStyle() == m_mostrato->stile && strato->objectName() == chiave)
        return;
    strato = new velplat::VectorTileLayer(m_mostrato->stile, caricatoreTessere(), this);
    strato->setObjectName(chiave);
    strato->setCenter(m_latitudine, m_longitudine, m_zoom);
    mostra(strato);
}

void SfondoMappa::chiedi(StileMappa stile)
{
    m_riprova.cancel();
    m_mostrato = StiliMappa::instance().stile(stile);
    m_stileMostrato = stile;
    if (!m_mostrato->carico.finito())
        velplat::start(attendi(QPointer<SfondoMappa>(this), m_mostrato));
    else if (m_mostrato->carico.errore())
        m_riprova.trigger();
}

QCoro::Task<> SfondoMappa::attendi(QPointer<SfondoMappa> self, std::shared_ptr<CaricamentoStileMappa> caricamento)
{
    auto attesa = caricamento->carico.attendi();
    co_await attesa;
    // Gone, or showing another loading by now: this one's end is no longer its business.
    if (!self || self->m_mostrato != caricamento)
        co_return;
    if (caricamento->carico.errore())
        self->m_riprova.trigger();
    self->refresh();
}

void SfondoMappa::riprova()
{
    if (m_scelto != m_stileMostrato)
        return;
    chiedi(m_stileMostrato);
    refresh();
}

void SfondoMappa::mostra(QWidget* contenuto)
{
    if (m_contenuto) {
        m_layout->removeWidget(m_contenuto);
        m_contenuto->hide();
        m_contenuto->deleteLater();
        // deleteLater keeps it findable until the loop turns; a key names one live child only.
        m_contenuto->setObjectName(QString());
    }
    m_contenuto = contenuto;
    m_layout->addWidget(contenuto);
}

} // namespace vl

#include "moc_sfondo_mappa.cpp"
