#include "vl_studio/shared/updates/update_banner_card.h"

#include "platform/async/delay.h"
#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

void colora(QLabel* label, QRgb colour, double opacity = 1.0)
{
    QColor c = QColor::fromRgba(colour);
    c.setAlphaF(c.alphaF() * opacity);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c);
    label->setPalette(palette);
}

QLabel* etichetta(const QString& name, double size, int weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(VelTheme::application()->font(size, weight));
    return label;
}

// `text` cut to at most two lines of `width`, the second ending in an ellipsis when cut.
QString dueRighe(const QString& text, const QFont& font, int width)
{
    if (width <= 0)
        return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << line;
        if (lines.size() > 2)
            break;
    }
    layout.endLayout();
    if (lines.size() <= 2)
        return text;
    const QString first = text.mid(lines[0].textStart(), lines[0].textLength());
    const QString rest = text.mid(lines[1].textStart()).simplified();
    return first.trimmed() + QLatin1Char('\n') + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

} // namespace

UpdateBannerCard::UpdateBannerCard(AppUpdate update, ServizioAggiornamenti* service, QWidget* parent)
    : QWidget(parent)
    , m_update(std::move(update))
    , m_service(service)
{
    setObjectName(QStringLiteral("update_banner"));
    setAccessibleName(t("update.available"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.18)));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(18);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 8, 12);
    column->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_icona = new QLabel(this);
    m_icona->setFixedSize(20, 20);
    m_icona->setPixmap(velIcon(VelIcone::info, QColor::fromRgba(velAccent(this)), 20));
    top->addWidget(m_icona);
    m_titolo = etichetta(QStringLiteral("update_banner_titolo"), 14, QFont::DemiBold, this);
    m_titolo->setText(t("update.available"));
    colora(m_titolo, velTextPrimary(this));
    top->addWidget(m_titolo, 1);
    m_chiudi = new QToolButton(this);
    m_chiudi->setObjectName(QStringLiteral("update_banner_chiudi"));
    m_chiudi->setAutoRaise(true);
    m_chiudi->setIcon(velIcon(VelIcone::close, QColor::fromRgba(velTextSecondary(this)), 18));
    m_chiudi->setToolTip(t("update.close"));
    m_chiudi->setAccessibleName(t("update.close"));
    connect(m_chiudi, &QToolButton::clicked, this, [this]() { close(); });
    top->addWidget(m_chiudi);
    column->addLayout(top);

    m_versione = etichetta(QStringLiteral("update_banner_versione"), 12, QFont::Normal, this);
    colora(m_versione, velTextPrimary(this), 0.65);
    column->addWidget(m_versione);

    m_novita = etichetta(QStringLiteral("update_banner_novita"), 12, QFont::Normal, this);
    m_novita->setWordWrap(true);
    colora(m_novita, velTextPrimary(this), 0.82);
    column->addWidget(m_novita);

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("update_banner_progresso"));
    m_barra->setAccessibleName(t("update.downloading"));
    m_barra->setRange(0, 1000);
    m_barra->setTextVisible(false);
    m_barra->setFixedHeight(4);
    m_barra->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 2px; background: %1; }"
                                          "QProgressBar::chunk { border-radius: 2px; background: %2; }")
                               .arg(QColor::fromRgba(velSurfaceVariant(this)).name(QColor::HexArgb),
                                    QColor::fromRgba(velAccent(this)).name(QColor::HexArgb)));
    column->addWidget(m_barra);
    m_percentuale = etichetta(QStringLiteral("update_banner_percentuale"), 12, QFont::Normal, this);
    colora(m_percentuale, velTextSecondary(this));
    column->addWidget(m_percentuale);

    m_errore = etichetta(QStringLiteral("update_banner_errore"), 12, QFont::Normal, this);
    m_errore->setWordWrap(true);
    colora(m_errore, kVelRosso);
    column->addWidget(m_errore);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addStretch(1);
    m_dopo = new VelTastoPopup(t("update.later"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                               QStringLiteral("update_banner_dopo"));
    m_dopo->setAccessibleName(t("update.later"));
    connect(m_dopo, &QAbstractButton::clicked, this, [this]() { later(); });
    bottom->addWidget(m_dopo);
    m_ora = new VelTastoPopup(t("update.now"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                              QStringLiteral("update_banner_ora"));
    connect(m_ora, &QAbstractButton::clicked, this, [this]() { velplat::start(startDownload()); });
    bottom->addWidget(m_ora);
    column->addLayout(bottom);

    aggiorna();
}

void UpdateBannerCard::setUpdate(AppUpdate update)
{
    m_update = std::move(update);
    aggiorna();
}

void UpdateBannerCard::ritira()
{
    m_ritirata = true;
}

QString UpdateBannerCard::percentuale(double progress)
{
    return QString::number(std::lround(progress * 100.0)) + QStringLiteral("%");
}

void UpdateBannerCard::close()
{
    if (m_service) {
        m_service->markVersionSkipped(m_update.version, m_update.buildNumber);
        m_service->dismissBanner();
    }
}

void UpdateBannerCard::later()
{
    if (m_service)
        m_service->dismissBanner();
}

QCoro::Task<> UpdateBannerCard::startDownload()
{
    if (!m_update.downloadUrl || m_downloading || m_done || !m_service)
        co_return;
    m_downloading = true;
    m_progress = 0.0;
    m_errorText.reset();
    aggiorna();
    QPointer<UpdateBannerCard> self(this);
    const AppUpdate update = m_update;
    ServizioAggiornamenti::Progresso onProgress = [self](double fraction) {
        if (!self || self->m_ritirata)
            return;
        self->m_progress = fraction;
        self->aggiorna();
    };
    bool riuscito = false;
    try {
        riuscito = co_await m_service->downloadAndApply(update, onProgress);
    } catch (...) {
        qWarning().noquote() << "[aggiornamento] download non riuscito:"
                             << velplat::exceptionText(std::current_exception());
    }
    if (!self || self->m_ritirata)
        co_return;
    if (riuscito) {
        if (m_service)
            m_service->markVersionApplied(update.version, update.buildNumber);
        m_done = true;
        aggiorna();
        co_await velplat::delay(std::chrono::seconds(2));
        if (!self || self->m_ritirata)
            co_return;
        terminaProcesso(0);
        co_return;
    }
    m_downloading = false;
    m_errorText = testoErroreAggiornamento(m_service);
    aggiorna();
}

void UpdateBannerCard::aggiorna()
{
    QString versione = etichettaVersione(m_update);
    if (!m_update.releaseDate.isEmpty())
        versione += QStringLiteral(" · ") + m_update.releaseDate;
    m_versione->setText(versione);

    const QString novita = m_update.changelog.isEmpty() ? QString() : m_update.changelog.first();
    const int larghezza = width() - 14 - 8;
    m_novita->setText(dueRighe(novita, m_novita->font(), larghezza));
    m_novita->setAccessibleName(novita);
    m_novita->setVisible(!novita.isEmpty());

    const bool inCorso = m_downloading || m_done;
    m_barra->setVisible(inCorso);
    m_barra->setValue(qRound(std::clamp(m_progress, 0.0, 1.0) * 1000));
    m_percentuale->setVisible(inCorso);
    m_percentuale->setText(m_done ? t("update.done") : percentuale(m_progress));

    m_errore->setVisible(m_errorText.has_value());
    m_errore->setText(m_errorText.value_or(QString()));

    const QString etichettaOra = m_downloading ? t("update.downloading") : t("update.now");
    m_ora->setText(etichettaOra);
    m_ora->setAccessibleName(etichettaOra);
    m_chiudi->setEnabled(!inCorso);
    m_dopo->setEnabled(!inCorso);
    m_ora->setEnabled(!inCorso);
}

void UpdateBannerCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, QColor::fromRgba(velSurface(this)));
    painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    painter.drawPath(path);
}

} // namespace vl

#include "moc_update_banner_card.cpp"
