#include "vl_studio/features/conversations/calls/pannello_permesso_chiamata.h"

#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_testo.h"
#include "vl_studio/features/conversations/calls/pannello_chiamata_uscita.h"

#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vel_kit/theme/vel_icon.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

QLabel* testo(const QString& contenuto, const QString& chiave, QWidget* parent)
{
    auto* etichetta = new QLabel(contenuto, parent);
    etichetta->setObjectName(chiave);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setWordWrap(true);
    return etichetta;
}

} // namespace

QString PannelloPermessoTesti::testo(const S& testi, const PermessoChiamata& permesso)
{
    if (!permesso.puoChiamare)
        return testi.t(QStringLiteral("conversations.chiamata_permesso_no"));
    if (permesso.stato == QLatin1String("temporary") && permesso.scade) {
        const QDate giorno = permesso.scade->toLocalTime().date();
        const QString data = QStringLiteral("%1/%2").arg(giorno.day(), 2, 10, QLatin1Char('0'))
                                 .arg(giorno.month(), 2, 10, QLatin1Char('0'));
        return testi.t(QStringLiteral("conversations.chiamata_permesso_fino"), {{QStringLiteral("data"), data}});
    }
    return testi.t(QStringLiteral("conversations.chiamata_permesso_si"));
}

PannelloPermessoChiamata::PannelloPermessoChiamata(velplat::ProviderContainer& container, QString waUserId,
                                                   bool chiamaSubito, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_waUserId(std::move(waUserId))
    , m_chiamaSubito(chiamaSubito)
{
    setObjectName(QStringLiteral("chiamata_foglio"));
    m_colonna = new QVBoxLayout(this);
    m_colonna->setContentsMargins(0, 0, 0, 0);
    aggiorna();
    velplat::start(leggiPermesso());
}

QCoro::Task<> PannelloPermessoChiamata::leggiPermesso()
{
    QPointer<PannelloPermessoChiamata> self(this);
    const std::shared_ptr<ChiamateWaRepository> repository = m_container.read(chiamateWaRepositoryProvider);
    const QString cliente = m_waUserId;
    const bool chiamaSubito = m_chiamaSubito;
    std::optional<PermessoChiamata> permesso;
    std::optional<ErroreChiamataWa> rifiuto;
    std::exception_ptr guasto;
    try {
        permesso = co_await repository->permesso(cliente);
    } catch (const ErroreChiamataWa& errore) {
        rifiuto = errore;
        guasto = std::current_exception();
    } catch (...) {
        guasto = std::current_exception();
    }
    if (guasto && chiamaSubito)
        qDebug().noquote() << QStringLiteral("[chiamate] permesso per «Richiama»: ") + velplat::exceptionText(guasto);
    // Closed meanwhile: the read finishes unobserved.
    if (!self)
        co_return;
    if (permesso) {
        m_permesso = *permesso;
        m_lettura = Lettura::letta;
    } else if (rifiuto) {
        m_erroreLettura = rifiuto;
        m_lettura = Lettura::fallitaChiamata;
    } else {
        m_lettura = Lettura::fallitaAltro;
    }
    if (permesso && permesso->puoChiamare && chiamaSubito && !m_inChiamata) {
        chiama();
        co_return;
    }
    aggiorna();
}

void PannelloPermessoChiamata::chiama()
{
    if (m_inChiamata)
        return;
    m_inChiamata = true;
    aggiorna();
}

QCoro::Task<> PannelloPermessoChiamata::chiedi()
{
    QPointer<PannelloPermessoChiamata> self(this);
    const std::shared_ptr<ChiamateWaRepository> repository = m_container.read(chiamateWaRepositoryProvider);
    const QString cliente = m_waUserId;
    m_chiedendo = true;
    m_erroreChiamata.reset();
    aggiorna();
    bool riuscito = false;
    std::optional<ErroreChiamataWa> rifiuto;
    std::exception_ptr altro;
    try {
        co_await repository->chiediPermesso(cliente);
        riuscito = true;
    } catch (const ErroreChiamataWa& errore) {
        rifiuto = errore;
    } catch (...) {
        altro = std::current_exception();
    }
    if (self) {
        if (riuscito)
            m_chiesto = true;
        if (rifiuto)
            m_erroreChiamata = rifiuto;
        m_chiedendo = false;
        aggiorna();
    }
    if (altro)
        std::rethrow_exception(altro);
}

void PannelloPermessoChiamata::aggiorna()
{
    if (m_chiamata)
        return; // the call panel is final for the sheet
    if (m_corpo) {
        m_corpo->hide();
        m_corpo->deleteLater();
        m_corpo = nullptr;
    }
    if (m_inChiamata) {
        m_chiamata = new PannelloChiamataUscita(m_container, m_waUserId, this);
        m_colonna->addWidget(m_chiamata);
        return;
    }
    const S testi = S::current();
    m_corpo = new QWidget(this);
    auto* colonna = new QVBoxLayout(m_corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(10);
    switch (m_lettura) {
    case Lettura::inCorso: {
        auto* sagome = new VelSagome(4, true, m_corpo);
        sagome->setObjectName(QStringLiteral("chiamata_permesso_carica"));
        colonna->addWidget(sagome);
        break;
    }
    case Lettura::fallitaChiamata:
        colonna->addWidget(new ErroreChiamataTesto(*m_erroreLettura, m_corpo));
        break;
    case Lettura::fallitaAltro:
        colonna->addWidget(testo(testi.t(QStringLiteral("conversations.chiamata_err_altro")),
                                 QStringLiteral("chiamata_errore"), m_corpo));
        break;
    case Lettura::letta: {
        colonna->addWidget(testo(PannelloPermessoTesti::testo(testi, m_permesso),
                                 QStringLiteral("chiamata_permesso_testo"), m_corpo));
        if (m_permesso.puoChiamare) {
            auto* tastoChiama = new VelTastoPopup(testi.t(QStringLiteral("conversations.chiamata_chiama")),
                                             VelTastoPopup::Tipo::pieno, std::nullopt, 120,
                                             QStringLiteral("chiamata_chiama"), m_corpo);
            tastoChiama->setAccessibleName(tastoChiama->text());
            connect(tastoChiama, &QAbstractButton::clicked, this, &PannelloPermessoChiamata::chiama);
            colonna->addWidget(tastoChiama, 0, Qt::AlignLeft);
        } else if (!m_chiesto) {
            if (m_permesso.puoChiedere) {
                auto* tastoChiedi = new VelTastoPopup(testi.t(QStringLiteral("conversations.chiamata_chiedi")),
                                                 VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                                 QStringLiteral("chiamata_chiedi_permesso"), m_corpo);
                tastoChiedi->setAccessibleName(tastoChiedi->text());
                tastoChiedi->setEnabled(!m_chiedendo);
                connect(tastoChiedi, &QAbstractButton::clicked, this, [this] { velplat::start(chiedi()); });
                colonna->addWidget(tastoChiedi, 0, Qt::AlignLeft);
            } else {
                colonna->addWidget(testo(testi.t(QStringLiteral("conversations.chiamata_non_puoi_chiedere")),
                                         QStringLiteral("chiamata_non_puoi_chiedere"), m_corpo));
            }
        }
        if (m_chiesto)
            colonna->addWidget(testo(testi.t(QStringLiteral("conversations.chiamata_chiesto")),
                                     QStringLiteral("chiamata_chiesto"), m_corpo));
        if (m_erroreChiamata)
            colonna->addWidget(new ErroreChiamataTesto(*m_erroreChiamata, m_corpo));
        break;
    }
    }
    m_colonna->addWidget(m_corpo);
}

QCoro::Task<> apriFoglioChiamataWa(QWidget* contesto, velplat::ProviderContainer& container, QString waUserId,
                                   bool chiamaSubito)
{
    auto* foglio = new PannelloPermessoChiamata(container, std::move(waUserId), chiamaSubito);
    VelContentOpzioni opzioni;
    opzioni.icon = VelIcone::call;
    return showVelContentDialog(contesto, S::current().t(QStringLiteral("conversations.chiamata_titolo")), foglio,
                                opzioni);
}

QCoro::Task<> apriFoglioChiamataWa(QWidget* contesto, QString waUserId)
{
    return apriFoglioChiamataWa(contesto, velplat::providerScopeOf(contesto), std::move(waUserId), false);
}

} // namespace vl::conversations

#include "moc_pannello_permesso_chiamata.cpp"
