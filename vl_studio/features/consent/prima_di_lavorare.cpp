#include "vl_studio/features/consent/prima_di_lavorare.h"

#include "vl_studio/features/consent/dati_fatture_completi.h"
#include "vl_studio/features/consent/firma_applicatore_mia.h"
#include "vl_studio/features/consent/prima_di_lavorare_voce.h"
#include "vl_studio/features/consent/signature_pad_dialog.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_dialog.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/widget_watch.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace vl::finance;

namespace vl::consent {

namespace {

constexpr int kMargineScheda = 16;

// The value shown for an item: none while it first loads and after a failed load.
std::optional<bool> statoDi(const velplat::AsyncValue<bool>& valore)
{
    if (valore.hasError())
        return std::nullopt;
    return valore.valueOrNull();
}

} // namespace

PrimaDiLavorare::PrimaDiLavorare(velplat::ProviderContainer& container, bool nascondiSeCompleto, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_nascondiSeCompleto(nascondiSeCompleto)
    , m_apriPad(&showConsentSignaturePad)
    , m_apriModelloFatture(&showFinanceInvoiceTemplateDialog)
    , m_voceFirma(new PrimaDiLavorareVoce(VelIcone::edit, t("consent.ready_signature"),
                                          QStringLiteral("prima_di_lavorare_firma")))
    , m_voceFatture(new PrimaDiLavorareVoce(VelIcone::receipt, t("consent.ready_billing"),
                                            QStringLiteral("prima_di_lavorare_fatture")))
{
    setObjectName(QStringLiteral("prima_di_lavorare"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(kMargineScheda, 14, kMargineScheda, 4 + (m_nascondiSeCompleto ? kSpazioSotto : 0));
    col->setSpacing(4);
    auto* titolo = new QLabel(t("consent.ready_title"));
    titolo->setObjectName(QStringLiteral("prima_di_lavorare_titolo"));
    QFont font = titolo->font();
    font.setBold(true);
    titolo->setFont(font);
    titolo->setWordWrap(true);
    col->addWidget(titolo);
    auto* descrizione = new QLabel(t("consent.ready_desc"));
    descrizione->setWordWrap(true);
    col->addWidget(descrizione);
    col->addSpacing(8);
    col->addWidget(m_voceFirma);
    col->addWidget(m_voceFatture);

    const auto colori = [this, descrizione] {
        descrizione->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
        update();
    };
    m_theme = new VelThemeLink(this, colori);
    colori();
    connect(m_voceFirma, &QAbstractButton::clicked, this, [this] { velplat::start(firma()); });
    connect(m_voceFatture, &QAbstractButton::clicked, this, [this] { velplat::start(fatture()); });
    velplat::watchFromWidget(this, m_container, firmaApplicatoreMiaProvider, [this](const velplat::AsyncValue<bool>& v) {
        m_firma = statoDi(v);
        aggiorna();
    });
    velplat::watchFromWidget(this, m_container, datiFattureCompletiProvider, [this](const velplat::AsyncValue<bool>& v) {
        m_fatture = statoDi(v);
        aggiorna();
    });
}

void PrimaDiLavorare::aggiorna()
{
    m_voceFirma->setStato(m_firma);
    m_voceFatture->setStato(m_fatture);
    // Hidden until an item is known to be missing: while loading nothing flashes in and out.
    const bool qualcosaManca = m_firma == false || m_fatture == false;
    setVisible(!m_nascondiSeCompleto || qualcosaManca);
}

QCoro::Task<> PrimaDiLavorare::firma()
{
    if (m_inFirma)
        co_return;
    m_inFirma = true;
    QPointer<PrimaDiLavorare> self(this);
    velplat::ProviderContainer& container = m_container;
    const ApriPad apri = m_apriPad;
    const std::optional<QString> valore = co_await apri(this);
    if (!self)
        co_return;
    m_inFirma = false;
    if (!valore || !isVisible())
        co_return;
    const PortaAvvisi avvisi = PortaAvvisi::di(this);
    try {
        co_await salvaFirmaApplicatoreMia(container, *valore);
    } catch (...) {
        qWarning().noquote() << "[consenso] signature not saved:" << velplat::exceptionText(std::current_exception());
        if (self)
            avvisi.mostra(fraseErrore(std::current_exception()), {.errore = true});
        co_return;
    }
    container.invalidate(firmaApplicatoreMiaProvider);
    if (self && self->isVisible())
        avvisi.mostra(t("consent.artist_signature_saved"));
}

QCoro::Task<> PrimaDiLavorare::fatture()
{
    if (m_inFatture)
        co_return;
    m_inFatture = true;
    QPointer<PrimaDiLavorare> self(this);
    velplat::ProviderContainer& container = m_container;
    const ApriModelloFatture apri = m_apriModelloFatture;
    std::exception_ptr errore;
    try {
        co_await apri(this, container);
    } catch (...) {
        errore = std::current_exception();
    }
    if (self)
        m_inFatture = false;
    // Read again whatever happened in the dialog: it may have saved before failing or closing.
    container.invalidate(datiFattureCompletiProvider);
    if (errore)
        std::rethrow_exception(errore);
}

void PrimaDiLavorare::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int sotto = m_nascondiSeCompleto ? kSpazioSotto : 0;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - sotto);
    QPainterPath forma;
    forma.addRoundedRect(box, kRaggio, kRaggio);
    painter.fillPath(forma, QColor::fromRgba(velCard(this)));
    painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    painter.drawPath(forma);
}

} // namespace vl::consent

#include "moc_prima_di_lavorare.cpp"
