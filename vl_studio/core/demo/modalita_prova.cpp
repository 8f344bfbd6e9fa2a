#include "vl_studio/core/demo/modalita_prova.h"

#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"

#include <QDebug>
#include <QMetaObject>

namespace vl {

namespace {

const QString kTerminiAccettati = QStringLiteral("prova_termini_accettati");

struct Stato {
    bool attiva = false;
    int scrittureFinte = 0;
    QStringList senzaRisposta;
    bool dalTuoStudio = false;
    bool giroAperto = false;
};

Stato& stato()
{
    static Stato s;
    return s;
}

void impostaAttiva(bool valore)
{
    if (stato().attiva == valore)
        return;
    stato().attiva = valore;
    Q_EMIT ModalitaProva::segnali().attivaCambiata(valore);
}

void impostaScritture(int valore)
{
    if (stato().scrittureFinte == valore)
        return;
    stato().scrittureFinte = valore;
    Q_EMIT ModalitaProva::segnali().scrittureFinteCambiate(valore);
}

} // namespace

QString testoPorta(PortaProva porta)
{
    switch (porta) {
    case PortaProva::ai:
        return QStringLiteral("PortaProva.ai");
    case PortaProva::fuori:
        return QStringLiteral("PortaProva.fuori");
    case PortaProva::primoCambio:
        break;
    }
    return QStringLiteral("PortaProva.primoCambio");
}

ModalitaProva& ModalitaProva::segnali()
{
    static ModalitaProva istanza;
    return istanza;
}

bool ModalitaProva::attiva()
{
    return stato().attiva;
}

int ModalitaProva::scrittureFinte()
{
    return stato().scrittureFinte;
}

void ModalitaProva::aggiungiScritturaFinta()
{
    impostaScritture(stato().scrittureFinte + 1);
}

QStringList ModalitaProva::rotteSenzaRisposta()
{
    return stato().senzaRisposta;
}

bool ModalitaProva::segnaSenzaRisposta(const QString& richiesta)
{
    if (stato().senzaRisposta.contains(richiesta))
        return false;
    stato().senzaRisposta.append(richiesta);
    return true;
}

bool ModalitaProva::dalTuoStudio()
{
    return stato().dalTuoStudio;
}

void ModalitaProva::setDalTuoStudio(bool valore)
{
    stato().dalTuoStudio = valore;
}

bool ModalitaProva::giroAperto()
{
    return stato().giroAperto;
}

void ModalitaProva::setGiroAperto(bool valore)
{
    stato().giroAperto = valore;
}

void ModalitaProva::accendi()
{
    impostaScritture(0);
    stato().senzaRisposta.clear();
    impostaAttiva(true);
}

void ModalitaProva::spegni()
{
    stato().dalTuoStudio = false;
    stato().giroAperto = false;
    impostaAttiva(false);
}

void ModalitaProva::apriPorta(PortaProva porta)
{
    if (!stato().attiva)
        return;
    ModalitaProva* fonte = &segnali();
    QMetaObject::invokeMethod(fonte, [fonte, porta] { Q_EMIT fonte->porta(porta); }, Qt::QueuedConnection);
}

void ModalitaProva::emettiEvento(const nlohmann::ordered_json& evento)
{
    ModalitaProva* fonte = &segnali();
    QMetaObject::invokeMethod(fonte, [fonte, evento] { Q_EMIT fonte->evento(evento); }, Qt::QueuedConnection);
}

QCoro::Task<bool> ModalitaProva::terminiAccettati()
{
    try {
        co_return DevicePreferences::instance().getBool(kTerminiAccettati).value_or(false);
    } catch (...) {
        qWarning().noquote() << "[prova] termini non letti: " + velplat::exceptionText(std::current_exception());
    }
    co_return false;
}

QCoro::Task<> ModalitaProva::segnaTerminiAccettati()
{
    velplat::Preferences& store = DevicePreferences::instance();
    store.setBool(kTerminiAccettati, true);
    co_await store.flush();
}

} // namespace vl

#include "moc_modalita_prova.cpp"
