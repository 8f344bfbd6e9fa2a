#include "vel_canvas_ui/widgets/popup/testata_popup.h"

#include "vel_canvas_ui/widgets/popup/popup_kit_tokens.h"
#include "vel_canvas_ui/widgets/popup/trascinamento.h"

#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velui {

using namespace popup_tokens;

namespace {

QColor quasiNero(double opacity)
{
    QColor colour = QColor::fromRgba(kQuasiNero);
    colour.setAlphaF(float(opacity));
    return colour;
}

class ManigliaTestata : public QWidget {
public:
    explicit ManigliaTestata(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kManigliaLarghezza, kManigliaAltezza);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(quasiNero(kManigliaOpacita));
        painter.drawRoundedRect(rect(), 2, 2);
    }
};

} // namespace

TestataPopup::TestataPopup(const QString& title, const QString& icon, std::optional<QRgb> iconColour,
                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_titleLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("popup_spostabile_testata"));
    // Opaque to presses: a press anywhere on the header starts a drag, not a canvas gesture.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 6, 4);
    column->setSpacing(4);
    column->addWidget(new ManigliaTestata(this), 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!icon.isEmpty()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("popup_testata_icona"));
        const QColor colour = iconColour ? QColor::fromRgba(*iconColour) : quasiNero(kIconaOpacita);
        iconLabel->setPixmap(vl::velIcon(icon, colour, kIconaLato));
        iconLabel->setFixedSize(kIconaLato, kIconaLato);
        row->addWidget(iconLabel);
        row->addSpacing(8);
    }
    m_titleLabel->setObjectName(QStringLiteral("popup_testata_titolo"));
    m_titleLabel->setFont(vl::VelTheme::application()->font(kTitoloPixel, QFont::Bold));
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kQuasiNero));
    m_titleLabel->setPalette(palette);
    m_titleLabel->setMinimumWidth(0);
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_titleLabel->setText(title);
    row->addWidget(m_titleLabel, 1);
    if (onClose) {
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("popup_spostabile_chiudi"));
        close->setAutoRaise(true);
        close->setIcon(QIcon(vl::velIcon(vl::VelIcone::close, quasiNero(kIconaOpacita), kChiudiIcona)));
        close->setIconSize(QSize(kChiudiIcona, kChiudiIcona));
        close->setFixedSize(kChiudiIcona + 2 * kChiudiPadding, kChiudiIcona + 2 * kChiudiPadding);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QToolButton::clicked, this, [onClose]() { onClose(); });
        row->addWidget(close);
    } else {
        // Without a close button the header keeps the height it would have with one.
        row->addStrut(kTestataSenzaChiudi);
    }
    column->addLayout(row);
}

void TestataPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_lastGlobal = event->globalPosition().toPoint();
        m_dragged = false;
    }
}

void TestataPopup::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_lastGlobal)
        return;
    const QPoint now = event->globalPosition().toPoint();
    const QPoint movement = now - *m_lastGlobal;
    m_lastGlobal = now;
    if (movement.isNull())
        return;
    m_dragged = true;
    if (const Trascinamento* carrier = Trascinamento::di(this))
        carrier->aggiorna(movement);
}

void TestataPopup::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool dragged = std::exchange(m_dragged, false);
    m_lastGlobal.reset();
    if (!dragged)
        return;
    if (const Trascinamento* carrier = Trascinamento::di(this))
        carrier->fine();
}

void TestataPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elideTitle();
}

void TestataPopup::elideTitle()
{
    const QFontMetrics metrics(m_titleLabel->font());
    m_titleLabel->setText(metrics.elidedText(m_title, Qt::ElideRight, m_titleLabel->width()));
}

} // namespace velui

#include "moc_testata_popup.cpp"
