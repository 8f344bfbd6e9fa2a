#include "vel_impronta/lock/impronta_controller.h"

#include "platform/prefs/preferences.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>

#include <exception>

namespace velimp {

ImprontaController::ImprontaController(Preferenze preferenze, std::shared_ptr<SbloccoDiSistema> sblocco,
                                       Orologio orologio, QObject* parent)
    : QObject(parent)
    , m_preferenze(std::move(preferenze))
    , m_sblocco(std::move(sblocco))
    , m_orologio(std::move(orologio))
{
}

Istante ImprontaController::adesso() const
{
    return m_orologio ? m_orologio() : std::chrono::system_clock::now();
}

void ImprontaController::metti(StatoBlocco next)
{
    const bool diverso = next != m_stato;
    m_stato = next;
    if (diverso)
        Q_EMIT cambiato();
}

void ImprontaController::salvaPreferenza(const QString& key, bool value)
{
    try {
        m_preferenze().setBool(key, value);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[impronta] preferenza non salvata:" << error.what();
    }
}

QCoro::Task<> ImprontaController::carica()
{
    const QPointer<ImprontaController> vivo(this);
    try {
        velplat::Preferences& prefs = m_preferenze();
        m_attivo = prefs.getBool(kPrefAttivo).value_or(false);
        m_propostaFatta = prefs.getBool(kPrefPropostaFatta).value_or(false);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[impronta] preferenze non lette:" << error.what();
    }
    const std::shared_ptr<SbloccoDiSistema> sblocco = m_sblocco;
    const bool supportato = co_await sblocco->supportato();
    if (!vivo)
        co_return;
    m_supportato = supportato;
    m_caricato = true;
    if (!m_osservatore && qGuiApp) {
        m_osservatore = true;
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &ImprontaController::cicloDiVita);
    }
    Q_EMIT cambiato();
}

void ImprontaController::sessione(bool aperta, bool caricando)
{
    if (!m_caricato)
        return;
    if (!aperta && !caricando)
        m_ultimaConferma.reset();
    metti(m_stato.conSessione(aperta, caricando));
}

QCoro::Task<bool> ImprontaController::sblocca(QString motivo)
{
    if (m_stato.verificaInCorso)
        co_return false;
    const QPointer<ImprontaController> vivo(this);
    metti(m_stato.verificaIniziata());
    const std::shared_ptr<SbloccoDiSistema> sblocco = m_sblocco;
    const bool riuscita = co_await sblocco->verifica(motivo);
    if (vivo)
        metti(m_stato.verificaFinita());
    co_return riuscita;
}

QCoro::Task<bool> ImprontaController::conferma(QString motivo)
{
    if (!serveConferma(usabile(), adesso(), m_ultimaConferma))
        co_return true;
    const QPointer<ImprontaController> vivo(this);
    const QString testo = motivo.trimmed().isEmpty() ? QStringLiteral("Velarion") : motivo;
    const bool riuscita = co_await sblocca(testo);
    if (riuscita && vivo)
        m_ultimaConferma = adesso();
    co_return riuscita;
}

QCoro::Task<bool> ImprontaController::confermaAzione(QString motivo, QString azione)
{
    if (usabile())
        co_return co_await conferma(motivo);
    const ConfermaEsplicita esplicita = m_confermaEsplicita;
    if (!esplicita) {
        qWarning().noquote() << "[impronta] nessuna conferma disponibile, azione rifiutata:" << azione;
        co_return false;
    }
    co_return co_await esplicita(azione);
}

void ImprontaController::setConfermaEsplicita(ConfermaEsplicita conferma)
{
    m_confermaEsplicita = std::move(conferma);
}

QCoro::Task<bool> ImprontaController::accendi(QString motivo)
{
    const QPointer<ImprontaController> vivo(this);
    const std::shared_ptr<SbloccoDiSistema> sblocco = m_sblocco;
    const bool supportato = co_await sblocco->supportato();
    if (!vivo)
        co_return false;
    m_supportato = supportato;
    if (!supportato) {
        Q_EMIT cambiato();
        co_return false;
    }
    const bool riuscita = co_await sblocca(motivo);
    if (!vivo || !riuscita)
        co_return false;
    m_ultimaConferma = adesso();
    m_attivo = true;
    salvaPreferenza(kPrefAttivo, true);
    segnaPropostaFatta();
    Q_EMIT cambiato();
    co_return true;
}

void ImprontaController::spegni()
{
    m_attivo = false;
    salvaPreferenza(kPrefAttivo, false);
    m_ultimaConferma.reset();
    Q_EMIT cambiato();
}

QCoro::Task<bool> ImprontaController::spegniDopoConferma(QString motivo)
{
    const QPointer<ImprontaController> vivo(this);
    const bool confermato = co_await conferma(motivo);
    if (!confermato || !vivo)
        co_return false;
    spegni();
    co_return true;
}

void ImprontaController::segnaPropostaFatta()
{
    if (m_propostaFatta)
        return;
    m_propostaFatta = true;
    salvaPreferenza(kPrefPropostaFatta, true);
    Q_EMIT cambiato();
}

void ImprontaController::cicloDiVita(Qt::ApplicationState stato)
{
    if ((stato == Qt::ApplicationHidden || stato == Qt::ApplicationSuspended) && !m_stato.verificaInCorso)
        m_ultimaConferma.reset();
}

} // namespace velimp

#include "moc_impronta_controller.cpp"
