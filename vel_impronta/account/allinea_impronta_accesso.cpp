#include "vel_impronta/account/allinea_impronta_accesso.h"

#include "vel_impronta/lock/impronta_controller.h"

#include "platform/async/zone_handler.h"
#include "platform/ui/after_frame.h"

#include <QVBoxLayout>

namespace velimp {

AllineaImprontaAccesso::AllineaImprontaAccesso(ServizioImprontaAccesso* servizio, ImprontaController* controller,
                                               Argomenti argomenti, QWidget* figlio, QWidget* parent)
    : QWidget(parent)
    , m_servizio(servizio)
    , m_controller(controller)
    , m_argomenti(std::move(argomenti))
{
    setObjectName(QStringLiteral("allinea_impronta_accesso"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (figlio)
        layout->addWidget(figlio);
    if (m_controller)
        connect(m_controller, &ImprontaController::cambiato, this, &AllineaImprontaAccesso::allinea);
}

void AllineaImprontaAccesso::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_primoFotogramma)
        return;
    m_primoFotogramma = true;
    const QPointer<AllineaImprontaAccesso> vivo(this);
    velplat::afterFrame(this, [vivo] {
        if (vivo)
            vivo->allinea();
    });
}

void AllineaImprontaAccesso::setSessione(bool accesso, bool caricando, const QString& email)
{
    const bool cambiata = !m_sessioneNota || accesso != m_accesso || caricando != m_caricando || email != m_email;
    const bool primaVolta = !m_sessioneNota;
    m_sessioneNota = true;
    m_accesso = accesso;
    m_caricando = caricando;
    m_email = email;
    // The first facts are the ones the first frame's alignment reads.
    if (cambiata && !primaVolta)
        allinea();
}

void AllineaImprontaAccesso::allinea()
{
    if (!m_servizio || !m_controller || !m_argomenti || !isVisible())
        return;
    if (!m_controller->caricato() || m_caricando)
        return;
    ++m_avviati;
    velplat::start(m_servizio->allinea(m_argomenti()));
}

} // namespace velimp

#include "moc_allinea_impronta_accesso.cpp"
