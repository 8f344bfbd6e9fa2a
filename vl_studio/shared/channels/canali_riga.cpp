#include "vl_studio/shared/channels/canali_riga.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace vl::canali {

namespace {

constexpr int kSottotitoloSpazio = 2;
constexpr int kLarghezzaSuggerita = 400;

// The size a layout would give the control: its hint within its minimum and maximum (a widget
// without a hint takes its minimum).
QSize misuraCoda(const QWidget* widget)
{
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

} // namespace

CanaliRiga::CanaliRiga(CanaliRigaDati dati, QWidget* parent)
    : QAbstractButton(parent)
    , m_trailing(dati.trailing)
    , m_wrap(dati.wrapSotto)
    , m_onTap(std::move(dati.onTap))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("canali_riga"));
    setText(dati.title);
    setAccessibleName(dati.title);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    VelTesto::Colore titleColour = dati.pericolo ? VelTesto::Colore([](const VelThemeData&) { return kVelRosso; })
                                                 : VelTesto::Colore(static_cast<VelTesto::Getter>(velTextPrimary));
    m_titolo = new VelTesto(dati.title, {15, 400}, titleColour, this);
    m_titolo->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (dati.subtitle && !dati.subtitle->isEmpty()) {
        m_sottotitolo = new VelTesto(*dati.subtitle, {13, 400, 0, 1.35}, velTextSecondary, this);
        m_sottotitolo->setMaxLines(3);
        m_sottotitolo->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (dati.valore && !dati.valore->isEmpty()) {
        m_valore = new VelTesto(*dati.valore, {15, 400}, velTextSecondary, this);
        m_valore->setMaxLines(1);
        m_valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_valore->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_trailing)
        m_trailing->setParent(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool CanaliRiga::haChevron() const
{
    return isTappable() && !m_trailing && !m_stretta;
}

bool CanaliRiga::strettaPer(int width) const
{
    // Rows that cannot wrap never measure.
    return m_wrap && m_trailing && width < kStrettaSotto;
}

int CanaliRiga::testiAltezza(int width) const
{
    int h = m_titolo->heightForWidth(width);
    if (m_sottotitolo)
        h += kSottotitoloSpazio + m_sottotitolo->heightForWidth(width);
    return h;
}

int CanaliRiga::valoreLarghezza() const
{
    return m_valore ? std::min(m_valore->sizeHint().width(), kValoreMassimo) : 0;
}

int CanaliRiga::misura(int width) const
{
    return const_cast<CanaliRiga*>(this)->disponi(width, false);
}

int CanaliRiga::disponi(int width, bool apply)
{
    width = std::max(1, width);
    if (strettaPer(width)) {
        const int testi = testiAltezza(width);
        const QSize coda = misuraCoda(m_trailing);
        // A control wider than the row scrolls, so its strip also holds the scroll bar.
        int striscia = coda.height();
        if (coda.width() > width && m_striscia)
            striscia += m_striscia->horizontalScrollBar()->sizeHint().height();
        if (apply) {
            m_titolo->setGeometry(0, kVerticale, width, m_titolo->heightForWidth(width));
            if (m_sottotitolo)
                m_sottotitolo->setGeometry(0, m_titolo->geometry().bottom() + 1 + kSottotitoloSpazio, width,
                                           m_sottotitolo->heightForWidth(width));
            m_striscia->setGeometry(0, kVerticale + testi + kVerticale, width, striscia);
        }
        return kVerticale + testi + kVerticale + striscia + kVerticale;
    }

    // Right to left: the chevron, the trailing control, the value; the texts take what is left.
    int right = width;
    QRect chevron;
    if (m_onTap && !m_trailing) {
        right -= kChevron;
        chevron = QRect(right, 0, kChevron, kChevron);
        right -= kChevronSpazio;
    }
    QSize coda;
    if (m_trailing) {
        coda = misuraCoda(m_trailing);
        right -= coda.width();
    }
    const int codaX = right;
    int valoreX = right;
    const int valoreW = valoreLarghezza();
    if (m_valore) {
        right -= kSpazio;
        valoreX = right - valoreW;
        right = valoreX;
    }
    if (m_trailing || m_valore || !chevron.isNull())
        right -= kSpazio;
    const int testiW = std::max(1, right);
    const int testi = testiAltezza(testiW);
    const int valoreH = m_valore ? m_valore->heightForWidth(std::max(1, valoreW)) : 0;
    const int contenuto = std::max({testi, coda.height(), valoreH, chevron.isNull() ? 0 : kChevron});
    const int height = std::max(kAltezzaMinima, kVerticale + contenuto + kVerticale);
    if (apply) {
        const int middle = height / 2;
        m_titolo->setGeometry(0, middle - testi / 2, testiW, m_titolo->heightForWidth(testiW));
        if (m_sottotitolo)
            m_sottotitolo->setGeometry(0, m_titolo->geometry().bottom() + 1 + kSottotitoloSpazio, testiW,
                                       m_sottotitolo->heightForWidth(testiW));
        if (m_valore)
            m_valore->setGeometry(valoreX, middle - valoreH / 2, valoreW, valoreH);
        if (m_trailing)
            m_trailing->setGeometry(codaX, middle - coda.height() / 2, coda.width(), coda.height());
    }
    return height;
}

void CanaliRiga::metti(bool stretta)
{
    if (stretta == m_stretta && (!stretta || m_striscia))
        return;
    m_stretta = stretta;
    if (stretta) {
        if (!m_striscia) {
            m_striscia = new QScrollArea(this);
            m_striscia->setObjectName(QStringLiteral("canali_riga_striscia"));
            m_striscia->setFrameShape(QFrame::NoFrame);
            m_striscia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_striscia->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            m_striscia->setWidgetResizable(false);
            m_striscia->viewport()->setAutoFillBackground(false);
            m_striscia->setStyleSheet(QStringLiteral("background: transparent;"));
        }
        m_trailing->resize(misuraCoda(m_trailing));
        m_striscia->setWidget(m_trailing);
        m_striscia->show();
        if (m_valore)
            m_valore->hide();
    } else {
        if (m_striscia) {
            if (m_striscia->widget() == m_trailing)
                m_striscia->takeWidget();
            m_striscia->hide();
        }
        if (m_trailing) {
            m_trailing->setParent(this);
            m_trailing->show();
        }
        if (m_valore)
            m_valore->show();
    }
    setCursor(m_onTap && !stretta ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize CanaliRiga::sizeHint() const
{
    return {kLarghezzaSuggerita, misura(kLarghezzaSuggerita)};
}

QSize CanaliRiga::minimumSizeHint() const
{
    return {0, kAltezzaMinima};
}

int CanaliRiga::heightForWidth(int width) const
{
    return misura(width);
}

void CanaliRiga::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    metti(strettaPer(width()));
    disponi(width(), true);
}

bool CanaliRiga::hitButton(const QPoint& pos) const
{
    // The narrow layout drops the tap; a row without a callback is inert.
    return m_onTap && !m_stretta && rect().contains(pos);
}

bool CanaliRiga::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !size().isEmpty())
        disponi(width(), true);
    return QAbstractButton::event(event);
}

void CanaliRiga::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    if (isTappable() && !m_stretta && (isDown() || underMouse()))
        painter.fillRect(rect(), QColor::fromRgba(velSurfaceVariant(theme)));
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(velBorder(theme)));
    if (haChevron()) {
        const QPixmap chevron = velIcon(VelIcone::chevronRight, QColor::fromRgba(velTextMuted(theme)), kChevron);
        painter.drawPixmap(QPoint(width() - kChevron, (height() - kChevron) / 2), chevron);
    }
}

} // namespace vl::canali

#include "moc_canali_riga.cpp"
