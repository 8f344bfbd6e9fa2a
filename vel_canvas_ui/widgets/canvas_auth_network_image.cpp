#include "vel_canvas_ui/widgets/canvas_auth_network_image.h"

#include "vel_canvas_ui/api/canvas_api_provider.h"
#include "vel_canvas_ui/api/canvas_authenticated_bytes.h"

#include "platform/async/run_on_worker.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_scope.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace velui {

namespace {

// Pictures above this size are decoded on a worker, so the UI thread never stalls on them.
constexpr qsizetype kDecodeOnWorkerBytes = 256 * 1024;
constexpr int kSpinnerSize = 18;
constexpr int kSpinnerStroke = 2;
constexpr int kBrokenMarkSize = 20;

QImage decodificaImmagine(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

bool eFileLocale(const QString& address)
{
    return address.startsWith(QStringLiteral("file://"));
}

// An 18 x 18 circular progress arc of stroke 2, turning while visible.
class GiraCaricamento final : public QWidget {
public:
    explicit GiraCaricamento(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kSpinnerSize, kSpinnerSize);
        m_timer.setInterval(40);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angolo = (m_angolo + 12) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight), kSpinnerStroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const qreal half = kSpinnerStroke / 2.0;
        const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
        painter.drawArc(box, -m_angolo * 16, 270 * 16);
    }

private:
    QTimer m_timer;
    int m_angolo = 0;
};

// A 20-pixel broken-picture mark: a frame split by a jagged crack.
class ImmagineRotta final : public QWidget {
public:
    explicit ImmagineRotta(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kBrokenMarkSize, kBrokenMarkSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colore = palette().color(QPalette::WindowText);
        colore.setAlphaF(0.55);
        QPen pen(colore, 1.6);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const qreal s = kBrokenMarkSize;
        QPainterPath sinistra;
        sinistra.moveTo(0.45 * s, 0.15 * s);
        sinistra.lineTo(0.15 * s, 0.15 * s);
        sinistra.lineTo(0.15 * s, 0.85 * s);
        sinistra.lineTo(0.40 * s, 0.85 * s);
        sinistra.lineTo(0.50 * s, 0.62 * s);
        sinistra.lineTo(0.38 * s, 0.45 * s);
        sinistra.lineTo(0.45 * s, 0.15 * s);
        painter.drawPath(sinistra);
        QPainterPath destra;
        destra.moveTo(0.58 * s, 0.15 * s);
        destra.lineTo(0.85 * s, 0.15 * s);
        destra.lineTo(0.85 * s, 0.85 * s);
        destra.lineTo(0.52 * s, 0.85 * s);
        destra.lineTo(0.62 * s, 0.62 * s);
        destra.lineTo(0.50 * s, 0.45 * s);
        destra.lineTo(0.58 * s, 0.15 * s);
        painter.drawPath(destra);
    }
};

QRectF rettangoloAdattato(const QSizeF& sorgente, const QRectF& box, CanvasImageFit fit)
{
    if (sorgente.isEmpty() || box.isEmpty())
        return {};
    const qreal sx = box.width() / sorgente.width();
    const qreal sy = box.height() / sorgente.height();
    QSizeF misura = sorgente;
    switch (fit) {
    case CanvasImageFit::fill: misura = box.size(); break;
    case CanvasImageFit::contain: misura = sorgente * std::min(sx, sy); break;
    case CanvasImageFit::cover: misura = sorgente * std::max(sx, sy); break;
    case CanvasImageFit::fitWidth: misura = sorgente * sx; break;
    case CanvasImageFit::fitHeight: misura = sorgente * sy; break;
    case CanvasImageFit::none: break;
    case CanvasImageFit::scaleDown: misura = sorgente * std::min<qreal>(1.0, std::min(sx, sy)); break;
    }
    QRectF target(QPointF(), misura);
    target.moveCenter(box.center());
    return target;
}

// The decoded picture, painted at the widget's fit and clipped to its box.
class VistaImmagine final : public QWidget {
public:
    VistaImmagine(CanvasImageFit fit, QWidget* parent)
        : QWidget(parent)
        , m_fit(fit)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void setPicture(QImage picture)
    {
        m_picture = std::move(picture);
        updateGeometry();
        update();
    }
    const QImage& picture() const { return m_picture; }

    QSize sizeHint() const override { return m_picture.isNull() ? QSize() : m_picture.size(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(rect());
        painter.drawImage(rettangoloAdattato(m_picture.size(), rect(), m_fit), m_picture);
    }

private:
    CanvasImageFit m_fit;
    QImage m_picture;
};

} // namespace

CanvasAuthNetworkImage::CanvasAuthNetworkImage(QString address, std::optional<int> width, std::optional<int> height,
                                               std::optional<CanvasImageFit> fit, QWidget* parent)
    : QWidget(parent)
    , m_address(std::move(address))
    , m_width(width)
    , m_height(height)
{
    if (m_width)
        setFixedWidth(*m_width);
    if (m_height)
        setFixedHeight(*m_height);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_vista = new VistaImmagine(fit.value_or(CanvasImageFit::scaleDown), this);
    m_vista->setObjectName(QStringLiteral("canvas_auth_image_picture"));
    m_spinner = new GiraCaricamento(this);
    m_spinner->setObjectName(QStringLiteral("canvas_auth_image_spinner"));
    m_rotta = new ImmagineRotta(this);
    m_rotta->setObjectName(QStringLiteral("canvas_auth_image_broken"));
    layout->addWidget(m_vista, 0, 0);
    layout->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    layout->addWidget(m_rotta, 0, 0, Qt::AlignCenter);
    aggiorna();
    avvia();
}

CanvasAuthNetworkImage::~CanvasAuthNetworkImage() = default;

void CanvasAuthNetworkImage::setAddress(const QString& address)
{
    m_address = address;
    avvia();
}

QSize CanvasAuthNetworkImage::sizeHint() const
{
    QSize hint = m_vista->sizeHint();
    if (!hint.isValid())
        hint = QSize(kBrokenMarkSize * 2, kBrokenMarkSize * 2);
    return QSize(m_width.value_or(hint.width()), m_height.value_or(hint.height()));
}

bool CanvasAuthNetworkImage::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The provider scope is found through the parents: a widget made before it was placed
    // starts once it has them.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        avvia();
    return handled;
}

void CanvasAuthNetworkImage::avvia()
{
    if (m_avviato && *m_avviato == m_address)
        return;
    std::shared_ptr<vl::ClientHttp> client;
    if (!eFileLocale(m_address)) {
        velplat::ProviderContainer* container = velplat::findProviderScope(this);
        if (!container)
            return;
        try {
            client = container->read(canvasApiProvider)->httpClient();
        } catch (const std::exception& error) {
            // Without the host's adapter the download fails and shows the broken mark.
            qWarning().noquote() << "[canvas_image] nessun CanvasApi:" << error.what();
        }
    }
    m_avviato = m_address;
    const quint64 turno = ++m_turno;
    m_stato = Stato::caricando;
    aggiorna();
    velplat::start(carica(turno, std::move(client), m_address));
}

QCoro::Task<> CanvasAuthNetworkImage::carica(quint64 turno, std::shared_ptr<vl::ClientHttp> client, QString address)
{
    QPointer<CanvasAuthNetworkImage> self(this);
    QImage picture;
    try {
        QCoro::Task<QByteArray> scarica = downloadCanvasAuthenticatedBytes(std::move(client), address);
        const QByteArray bytes = co_await std::move(scarica);
        if (!self || self->m_turno != turno)
            co_return;
        if (bytes.size() > kDecodeOnWorkerBytes) {
            QCoro::Task<QImage> decodifica = velplat::runOnWorker(&decodificaImmagine, bytes);
            picture = co_await std::move(decodifica);
        } else {
            picture = decodificaImmagine(bytes);
        }
    } catch (...) {
        // Every failure (HTTP, missing file, empty answer) shows the broken mark.
        picture = QImage();
    }
    if (self)
        self->concludi(turno, std::move(picture));
}

void CanvasAuthNetworkImage::concludi(quint64 turno, QImage picture)
{
    if (turno != m_turno)
        return;
    auto* vista = static_cast<VistaImmagine*>(m_vista);
    if (picture.isNull()) {
        m_stato = Stato::fallito;
        vista->setPicture(QImage());
    } else {
        m_stato = Stato::pronto;
        vista->setPicture(std::move(picture));
    }
    aggiorna();
}

void CanvasAuthNetworkImage::aggiorna()
{
    const bool haImmagine = !static_cast<VistaImmagine*>(m_vista)->picture().isNull();
    m_rotta->setVisible(m_stato == Stato::fallito);
    m_spinner->setVisible(m_stato == Stato::caricando && !haImmagine);
    m_vista->setVisible(m_stato != Stato::fallito && haImmagine);
}

} // namespace velui

#include "moc_canvas_auth_network_image.cpp"
