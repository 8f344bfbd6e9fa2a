#include "vl_studio/features/consent/signature_pad_dialog.h"

#include "vl_studio/features/consent/signature_pad_area.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"
#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::consent {

namespace {

constexpr int kMarginePad = 16;
constexpr double kRaggioPad = 16;

} // namespace

SignaturePadDialog::SignaturePadDialog(velplat::ModalController<QString>& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_area(new SignaturePadArea)
    , m_cancella(new VelTastoPopup(t("consent.artist_signature_clear"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                   QStringLiteral("firma_pad_cancella")))
    , m_salva(new VelTastoPopup(t("common.save"), VelTastoPopup::Tipo::pieno, std::nullopt, 96,
                                QStringLiteral("firma_pad_salva")))
{
    setObjectName(QStringLiteral("firma_pad"));
    setMaximumWidth(kLarghezzaMassima);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(kMarginePad, kMarginePad, kMarginePad, kMarginePad);
    col->setSpacing(6);
    auto* titolo = new QLabel(t("consent.artist_signature_pad_title"));
    titolo->setObjectName(QStringLiteral("firma_pad_titolo"));
    QFont font = titolo->font();
    font.setBold(true);
    font.setPixelSize(17);
    titolo->setFont(font);
    col->addWidget(titolo);
    auto* suggerimento = new QLabel(t("consent.artist_signature_pad_hint"));
    suggerimento->setWordWrap(true);
    col->addWidget(suggerimento);
    col->addSpacing(6);
    col->addWidget(m_area);
    col->addSpacing(6);
    auto* riga = new QHBoxLayout;
    riga->setSpacing(4);
    riga->addWidget(m_cancella);
    riga->addStretch(1);
    auto* annulla = new VelTastoPopup(t("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                      QStringLiteral("firma_pad_annulla"));
    riga->addWidget(annulla);
    riga->addWidget(m_salva);
    col->addLayout(riga);

    m_theme = new VelThemeLink(this, [this, suggerimento] {
        suggerimento->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
        update();
    });
    suggerimento->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
    connect(m_area, &SignaturePadArea::trattiCambiati, this, &SignaturePadDialog::aggiornaTasti);
    connect(m_cancella, &QAbstractButton::clicked, m_area, &SignaturePadArea::cancella);
    connect(annulla, &QAbstractButton::clicked, this, [this] { m_controller.dismiss(); });
    connect(m_salva, &QAbstractButton::clicked, this, [this] { velplat::start(salva()); });
    aggiornaTasti();
}

QSize SignaturePadDialog::sizeHint() const
{
    return {kLarghezzaMassima, QWidget::sizeHint().height()};
}

void SignaturePadDialog::aggiornaTasti()
{
    m_cancella->setEnabled(!m_area->tratti().isEmpty());
    m_salva->setEnabled(firmaDisegnata(m_area->tratti()) && !m_salvando);
    m_salva->setBusy(m_salvando);
}

QCoro::Task<> SignaturePadDialog::salva()
{
    if (m_salvando || !firmaDisegnata(m_area->tratti()))
        co_return;
    m_salvando = true;
    aggiornaTasti();
    QPointer<SignaturePadDialog> self(this);
    const TrattiFirma tratti = m_area->tratti();
    const QSizeF area = m_area->isVisible() ? QSizeF(m_area->size()) : QSizeF(560, SignaturePadArea::kAltezza);
    std::optional<QString> valore;
    try {
        valore = co_await velplat::runOnWorker(&valoreFirma, tratti, area);
    } catch (...) {
        qWarning().noquote() << "[firma] export failed:" << velplat::exceptionText(std::current_exception());
    }
    if (!self)
        co_return;
    m_salvando = false;
    aggiornaTasti();
    if (valore)
        m_controller.close(*valore);
}

void SignaturePadDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), kRaggioPad, kRaggioPad);
    painter.fillPath(forma, QColor::fromRgba(velCard(this)));
}

QCoro::Task<std::optional<QString>> showConsentSignaturePad(QWidget* contesto)
{
    std::function<QWidget*(velplat::ModalController<QString>&)> costruisci =
        [](velplat::ModalController<QString>& controller) -> QWidget* { return new SignaturePadDialog(controller); };
    co_return co_await showVelDialogUntilGone<QString>(contesto, costruisci, true);
}

} // namespace vl::consent

#include "moc_signature_pad_dialog.cpp"
