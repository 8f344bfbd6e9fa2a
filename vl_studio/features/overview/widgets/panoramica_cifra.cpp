#include "vl_studio/features/overview/widgets/panoramica_cifra.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vl::overview {

namespace {

constexpr std::chrono::milliseconds kConteggio{800};
constexpr std::chrono::milliseconds kSottolineatura{250};
const QChar kMeno(0x2212);

// Covers the tile: takes taps and keys, shows hover and press, tells accessibility it is a
// (checkable) button.
class TastoCifra : public QAbstractButton {
public:
    explicit TastoCifra(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        new VelThemeLink(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!(isDown() || underMouse() || hasFocus()))
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(this), isDown() ? 0.08 : 0.04)));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    // The checked state follows the tile's data, never a click by itself.
    void nextCheckState() override {}
};

} // namespace

QString panoramicaTestoVariazione(double variazione)
{
    const QString freccia = variazione >= 0 ? QStringLiteral("↑") : QStringLiteral("↓");
    return freccia + QLatin1Char(' ') + QString::number(qint64(std::round(std::abs(variazione) * 100))) + QLatin1Char('%');
}

PanoramicaValoreCifra::PanoramicaValoreCifra(QWidget* parent)
    : QWidget(parent)
    , m_tema(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
    , m_conteggio(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("panoramica_numero_valore"));
    m_conteggio->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_conteggio, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { mostra(value.toDouble()); });
}

void PanoramicaValoreCifra::setDati(const QString& valore, std::optional<double> numero, const std::function<QString(double)>& formato)
{
    const std::optional<double> prima = m_numero;
    m_valore = valore;
    m_numero = numero;
    m_formato = formato;
    if (!numero || !formato) {
        m_conteggio->stop();
        m_testo = valore;
    } else if (!prima || *prima != *numero) {
        // Count from what is on screen (0 the first time) to the new number.
        m_conteggio->stop();
        const auto durata = VelMovimento::per(this, kConteggio);
        if (durata.count() == 0) {
            mostra(*numero);
        } else {
            m_conteggio->setStartValue(m_mostrato);
            m_conteggio->setEndValue(*numero);
            m_conteggio->setDuration(int(durata.count()));
            mostra(m_mostrato);
            m_conteggio->start();
        }
    } else if (!conteggioInCorso()) {
        m_testo = valore;
    }
    setAccessibleName(m_valore);
    updateGeometry();
    update();
}

void PanoramicaValoreCifra::mostra(double valore)
{
    m_mostrato = valore;
    m_testo = (m_numero && valore == *m_numero) || !m_formato ? m_valore : m_formato(valore);
    update();
}

bool PanoramicaValoreCifra::conteggioInCorso() const
{
    return m_conteggio->state() == QAbstractAnimation::Running;
}

QString PanoramicaValoreCifra::testoDisegnato() const
{
    if (m_testo.startsWith(QLatin1Char('-')) || m_testo.startsWith(kMeno))
        return kMeno + m_testo.mid(1);
    return m_testo;
}

QFont PanoramicaValoreCifra::fontCifra(bool spaziato) const
{
    const VelTheme* tema = m_tema->theme();
    QFont font = tema->font(VelAspetto::of(tema->data()).nuovo ? 28 : 34, QFont::DemiBold);
    if (spaziato)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5 * tema->textScale());
    return font;
}

QSize PanoramicaValoreCifra::sizeHint() const
{
    const QFont font = fontCifra(true);
    // Line height 1.1 of the size.
    const int altezza = int(std::ceil(font.pixelSize() * 1.1));
    // Room for the final text from the start: the tile lays the figure out when its number
    // changes, not at every step of the count, which may start from a narrower text.
    const int testo = std::max(VelTheme::textWidth(font, m_testo), VelTheme::textWidth(font, m_valore));
    return {VelTheme::textWidth(fontCifra(false), QString(kMeno)) + testo, altezza};
}

QSize PanoramicaValoreCifra::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void PanoramicaValoreCifra::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor::fromRgba(velTextPrimary(m_tema->theme()->data())));
    QString resto = m_testo;
    double x = 0;
    if (resto.startsWith(QLatin1Char('-')) || resto.startsWith(kMeno)) {
        // The minus sign in the figure's size, without the tight spacing of the digits.
        const QFont meno = fontCifra(false);
        painter.setFont(meno);
        painter.drawText(QRectF(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, QString(kMeno));
        x = QFontMetricsF(meno).horizontalAdvance(kMeno);
        resto = resto.mid(1);
    }
    const QFont font = fontCifra(true);
    painter.setFont(font);
    const QString mostrato = QFontMetrics(font).elidedText(resto, Qt::ElideRight, std::max(0, int(width() - x)));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mostrato);
}

PanoramicaCifra::PanoramicaCifra(const PanoramicaNumero& numero, QWidget* parent)
    : QWidget(parent)
    , m_tema(new VelThemeLink(this, [this] { update(); }))
    , m_valore(new PanoramicaValoreCifra(this))
    , m_accanto(new VelTesto(QString(), {12, 600}, VelTesto::Colore([](const VelThemeData&) { return kVelVerde; }), this))
    , m_etichetta(new VelTesto(QString(), {13, 400}, velTextPrimary, this))
    , m_variazione(new VelTesto(QString(), {13, 400}, velTextSecondary, this))
    , m_animazioneSottolineatura(new QVariantAnimation(this))
{
    m_accanto->setObjectName(QStringLiteral("panoramica_numero_accanto"));
    m_accanto->setMaxLines(1);
    m_etichetta->setMaxLines(2);
    m_animazioneSottolineatura->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animazioneSottolineatura, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_sottolineatura = value.toDouble();
        update();
    });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setNumero(numero);
    m_sottolineatura = numero.onTap && numero.selezionato ? 24 : 0;
}

void PanoramicaCifra::setNumero(const PanoramicaNumero& numero)
{
    m_numero = numero;
    m_valore->setDati(numero.valore, numero.numero, numero.formato);
    m_accanto->setText(numero.accanto.value_or(QString()));
    m_accanto->setVisible(numero.accanto.has_value());
    m_etichetta->setText(numero.etichetta);
    m_variazione->setText(numero.variazione ? panoramicaTestoVariazione(*numero.variazione) : QString());
    m_variazione->setVisible(numero.variazione.has_value());
    if (numero.onTap && !m_tasto) {
        m_tasto = new TastoCifra(this);
        connect(m_tasto, &QAbstractButton::clicked, this, [this] {
            if (m_numero.onTap)
                m_numero.onTap();
        });
        m_tasto->show();
    } else if (!numero.onTap && m_tasto) {
        delete m_tasto;
        m_tasto = nullptr;
    }
    setObjectName(m_tasto ? QString() : numero.chiave);
    if (m_tasto) {
        m_tasto->setObjectName(numero.chiave);
        m_tasto->setChecked(numero.selezionato);
        m_tasto->setAccessibleName(numero.etichetta + QLatin1Char(' ') + numero.valore);
        m_tasto->raise();
    }
    const double bersaglio = numero.onTap && numero.selezionato ? 24 : 0;
    if (bersaglio != m_animazioneSottolineatura->endValue().toDouble() || m_animazioneSottolineatura->state() != QAbstractAnimation::Running) {
        m_animazioneSottolineatura->stop();
        const auto durata = VelMovimento::per(this, kSottolineatura);
        if (durata.count() == 0 || m_sottolineatura == bersaglio) {
            m_sottolineatura = bersaglio;
        } else {
            m_animazioneSottolineatura->setStartValue(m_sottolineatura);
            m_animazioneSottolineatura->setEndValue(bersaglio);
            m_animazioneSottolineatura->setDuration(int(durata.count()));
            m_animazioneSottolineatura->start();
        }
    }
    updateGeometry();
    disponi(width(), true);
    update();
}

int PanoramicaCifra::disponi(int width, bool applica) const
{
    const QSize cifra = m_valore->sizeHint();
    const QSize accanto = m_accanto->isVisibleTo(this) || m_numero.accanto ? m_accanto->sizeHint() : QSize();
    const int spazioAccanto = m_numero.accanto ? accanto.width() + 6 : 0;
    const int larghezzaCifra = std::max(0, std::min(cifra.width(), width - spazioAccanto));
    int y = 0;
    if (applica) {
        m_valore->setGeometry(0, 0, larghezzaCifra, cifra.height());
        if (m_numero.accanto)
            m_accanto->setGeometry(larghezzaCifra + 6, cifra.height() - 3 - accanto.height(),
                                   std::max(0, std::min(accanto.width(), width - larghezzaCifra - 6)), accanto.height());
    }
    y += cifra.height() + 4;
    const int altezzaEtichetta = m_etichetta->heightForWidth(width);
    if (applica)
        m_etichetta->setGeometry(0, y, width, altezzaEtichetta);
    y += altezzaEtichetta;
    if (m_numero.variazione) {
        const int altezza = m_variazione->heightForWidth(width);
        if (applica)
            m_variazione->setGeometry(0, y, width, altezza);
        y += altezza;
    }
    if (m_numero.onTap)
        y += 6 + 2;
    if (applica && m_tasto)
        m_tasto->setGeometry(0, 0, width, y);
    return y;
}

int PanoramicaCifra::heightForWidth(int width) const
{
    return disponi(width, false);
}

QSize PanoramicaCifra::sizeHint() const
{
    const int larghezza = std::max(m_valore->sizeHint().width(), m_etichetta->sizeHint().width());
    return {larghezza, heightForWidth(larghezza)};
}

QSize PanoramicaCifra::minimumSizeHint() const
{
    return {40, heightForWidth(40)};
}

void PanoramicaCifra::resizeEvent(QResizeEvent*)
{
    disponi(width(), true);
}

void PanoramicaCifra::paintEvent(QPaintEvent*)
{
    if (!m_numero.onTap || m_sottolineatura <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velAccent(m_tema->theme()->data())));
    const int fondo = disponi(width(), false);
    painter.drawRoundedRect(QRectF(0, fondo - 2, m_sottolineatura, 2), 1, 1);
}

} // namespace vl::overview

#include "moc_panoramica_cifra.cpp"
