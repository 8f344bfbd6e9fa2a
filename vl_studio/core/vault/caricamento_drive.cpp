#include "vl_studio/core/vault/caricamento_drive.h"

#include "platform/async/delay.h"

#include <QRegularExpression>

#include <algorithm>

namespace vl {

namespace {

using namespace std::chrono_literals;

QCoro::Task<> aspettaDavvero(std::chrono::milliseconds durata)
{
    co_await velplat::delay(durata);
}

// The first byte Drive has not confirmed: the end of "bytes=0-N" plus one, 0 without it.
qint64 confermati(const RispostaDrive& risposta)
{
    static const QRegularExpression intervallo(QStringLiteral("bytes=0-(\\d+)"));
    const QRegularExpressionMatch trovato = intervallo.match(risposta.intestazioni.value(QStringLiteral("range")));
    if (!trovato.hasMatch())
        return 0;
    bool ok = false;
    const qint64 ultimo = trovato.captured(1).toLongLong(&ok);
    return ok ? ultimo + 1 : 0;
}

bool completata(int status)
{
    return status == 200 || status == 201;
}

IntestazioniDrive intestazioniPezzo(qint64 inizio, qint64 fine, qint64 lunghezza)
{
    IntestazioniDrive made;
    made.insert(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
    made.insert(QStringLiteral("Content-Range"), lunghezza == 0
                                                     ? QStringLiteral("bytes */0")
                                                     : QStringLiteral("bytes %1-%2/%3").arg(inizio).arg(fine - 1).arg(lunghezza));
    return made;
}

QCoro::Task<RispostaDrive> carica(qint64 lunghezza, std::shared_ptr<const ReteDriveHttp> rete, QUrl sessione,
                                  LettoreSorgente& lettore, AttesaDrive attesa)
{
    const QByteArray put("PUT");
    qint64 inviati = 0;
    int tentativi = 0;
    while (true) {
        const qint64 fine = std::min(inviati + kPezzoCaricamento, lunghezza);
        QByteArray pezzo = co_await lettore.leggi(inviati, fine);
        if (pezzo.size() < fine - inviati) {
            RispostaDrive corta;
            corta.status = 400;
            co_return corta;
        }
        IntestazioniDrive intestazioni = intestazioniPezzo(inviati, fine, lunghezza);
        // Pieces carry no token: the session address identifies the upload.
        std::optional<QByteArray> corpo(std::move(pezzo));
        RispostaDrive risposta = co_await rete->invia(intestazioni, put, sessione, std::move(corpo));
        if (completata(risposta.status))
            co_return risposta;
        if (risposta.status == 308) {
            const qint64 ora = confermati(risposta);
            if (ora > inviati) {
                tentativi = 0;
            } else if (++tentativi > kTentativiSenzaProgresso) {
                co_return risposta;
            }
            inviati = ora;
            continue;
        }
        if (risposta.status != 0 && risposta.status < 500)
            co_return risposta;
        if (++tentativi > kTentativiSenzaProgresso)
            co_return risposta;
        const std::chrono::milliseconds pausa = attesaPerTentativo(tentativi);
        co_await attesa(pausa);

        IntestazioniDrive domanda;
        domanda.insert(QStringLiteral("Content-Range"), QStringLiteral("bytes */%1").arg(lunghezza));
        std::optional<QByteArray> senzaCorpo;
        const RispostaDrive stato = co_await rete->invia(domanda, put, sessione, std::move(senzaCorpo));
        if (completata(stato.status))
            co_return stato;
        if (stato.status == 308)
            inviati = confermati(stato);
    }
}

} // namespace

AttesaDrive attesaVera()
{
    return [](std::chrono::milliseconds durata) { return aspettaDavvero(durata); };
}

std::chrono::milliseconds attesaPerTentativo(int tentativo)
{
    const qint64 secondi = tentativo >= 5 ? 60 : (qint64(1) << (tentativo + 1));
    return std::chrono::seconds(secondi);
}

LettoreSorgente::LettoreSorgente(ApriSnapshot apri)
    : m_apri(std::move(apri))
{
}

LettoreSorgente::~LettoreSorgente()
{
    chiudi();
}

void LettoreSorgente::chiudi()
{
    if (m_flusso)
        m_flusso->cancel();
    m_flusso.reset();
}

QCoro::Task<QByteArray> LettoreSorgente::leggi(qint64 inizio, qint64 fine)
{
    if (!m_flusso || inizio < m_posizione) {
        chiudi();
        m_flusso = m_apri();
        m_posizione = 0;
        m_pezzo = QByteArray();
        m_offset = 0;
    }
    QByteArray letti;
    while (m_posizione < fine) {
        const qint64 restanti = m_pezzo.size() - m_offset;
        if (restanti > 0) {
            const qint64 meta = m_posizione < inizio ? inizio : fine;
            const qint64 n = std::min(meta - m_posizione, restanti);
            if (m_posizione >= inizio)
                letti.append(QByteArrayView(m_pezzo).sliced(m_offset, n));
            m_posizione += n;
            m_offset += n;
            continue;
        }
        std::optional<QByteArray> prossimo = co_await m_flusso->next();
        if (!prossimo)
            break;
        m_pezzo = std::move(*prossimo);
        m_offset = 0;
    }
    co_return letti;
}

QCoro::Task<RispostaDrive> caricaAPezzi(qint64 lunghezza, std::shared_ptr<const ReteDriveHttp> rete, QUrl sessione,
                                        ApriSnapshot apri, AttesaDrive attesa)
{
    LettoreSorgente lettore(std::move(apri));
    // The reader closes its stream on every way out, answer or failure.
    RispostaDrive risposta = co_await carica(lunghezza, std::move(rete), std::move(sessione), lettore,
                                             std::move(attesa));
    lettore.chiudi();
    co_return risposta;
}

} // namespace vl
