#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"

#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include "platform/async/debounce.h"
#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <memory>

namespace vl {

namespace {

using json = nlohmann::ordered_json;

struct Stato {
    std::deque<json> coda;
    std::deque<qint64> accettate;
    int scartate = 0;
    QStringList briciole;
    std::optional<QString> versione;
    std::optional<QString> piattaforma;
    TelemetriaRemota::Mittente mittente;
    // The next batch; made when a line waits, dropped once the batch starts.
    std::unique_ptr<velplat::Debounce> invio;
    bool inInvio = false;
    std::function<qint64()> orologio;
};

Stato& stato()
{
    static Stato s;
    return s;
}

qint64 adesso()
{
    Stato& s = stato();
    return s.orologio ? s.orologio() : QDateTime::currentMSecsSinceEpoch();
}

std::string testo(const QString& text)
{
    return text.toStdString();
}

std::string oraIso()
{
    return QDateTime::fromMSecsSinceEpoch(adesso(), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// Each call postpones the batch to `ritardo` from now.
void programma(std::chrono::milliseconds ritardo)
{
    Stato& s = stato();
    if (!s.mittente)
        return;
    if (!s.invio) {
        s.invio = std::make_unique<velplat::Debounce>(ritardo, velplat::Debounce::Mode::Postpone,
                                                      [] { velplat::start(TelemetriaRemota::svuota()); });
    }
    s.invio->setInterval(ritardo);
    s.invio->trigger();
}

void annullaTimer()
{
    stato().invio.reset();
}

json intestazione(const QString& tipo)
{
    Stato& s = stato();
    json riga = {{"tipo", testo(tipo)}};
    if (s.versione)
        riga["app"] = testo(*s.versione);
    if (s.piattaforma)
        riga["piattaforma"] = testo(*s.piattaforma);
    riga["ts"] = oraIso();
    return riga;
}

void aggiungiBriciola(const QString& text)
{
    QStringList& b = stato().briciole;
    b << text;
    while (b.size() > TelemetriaRemota::kMaxBriciole)
        b.removeFirst();
}

std::optional<QString> nonVuoto(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString codiceTappa(TappaVlStudio tappa)
{
    switch (tappa) {
    case TappaVlStudio::tempoNotifica: return QStringLiteral("giro.tempo.notifica");
    case TappaVlStudio::tempoRitorno: return QStringLiteral("giro.tempo.ritorno");
    case TappaVlStudio::tempoMessaggio: return QStringLiteral("giro.tempo.messaggio");
    case TappaVlStudio::tempoChiusura: return QStringLiteral("giro.tempo.chiusura");
    case TappaVlStudio::chatApertura: return QStringLiteral("giro.chat.apertura");
    case TappaVlStudio::chatMessaggio: return QStringLiteral("giro.chat.messaggio");
    case TappaVlStudio::chatMedia: return QStringLiteral("giro.chat.media");
    case TappaVlStudio::chatTemplate: return QStringLiteral("giro.chat.template");
    case TappaVlStudio::schedaSalvataggio: return QStringLiteral("giro.scheda.salvataggio");
    case TappaVlStudio::backupProva: return QStringLiteral("giro.backup.prova");
    case TappaVlStudio::backupCloud: return QStringLiteral("giro.backup.cloud");
    }
    return {};
}

QString nomeEsito(EsitoTappa esito)
{
    switch (esito) {
    case EsitoTappa::avviata: return QStringLiteral("avviata");
    case EsitoTappa::riuscita: return QStringLiteral("riuscita");
    case EsitoTappa::fallita: return QStringLiteral("fallita");
    }
    return {};
}

QString etichettaTelemetria(const std::optional<QString>& value)
{
    if (!value)
        return {};
    const QString text = value->trimmed().toLower();
    if (text.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^[a-z_][a-z0-9_.\\-]{0,47}$"));
    return form.match(text).hasMatch() ? text : QStringLiteral("non_conforme");
}

QString versioneTelemetria(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^[0-9A-Za-z.+_\\-]{1,32}$"));
    return form.match(trimmed).hasMatch() ? trimmed : QStringLiteral("non_conforme");
}

QString rottaNormalizzata(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return {};
    const qsizetype cut = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        rest = rest.left(cut);
    const QUrl url(rest);
    if (url.isValid() && !url.host().isEmpty())
        rest = url.path();
    QStringList pieces = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return QStringLiteral("/");
    pieces = pieces.mid(0, 5);
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z\\-]{0,23}$"));
    for (QString& piece : pieces) {
        if (!word.match(piece).hasMatch())
            piece = QStringLiteral(":");
    }
    return QStringLiteral("/") + pieces.join(QLatin1Char('/'));
}

QString fasciaDiTempo(std::chrono::microseconds duration)
{
    const qint64 ms = duration.count() / 1000;
    static const std::pair<qint64, const char*> bands[] = {
        {250, "ms_lt250"}, {500, "ms_lt500"}, {1000, "ms_lt1000"},
        {2000, "ms_lt2000"}, {5000, "ms_lt5000"}, {10000, "ms_lt10000"},
    };
    for (const auto& [bound, name] : bands) {
        if (ms < bound)
            return QString::fromUtf8(name);
    }
    return QStringLiteral("ms_ge10000");
}

void TelemetriaRemota::arma(Mittente mittente)
{
    Stato& s = stato();
    s.mittente = std::move(mittente);
    if (!s.coda.empty() || s.scartate > 0)
        programma(std::chrono::milliseconds(50));
}

void TelemetriaRemota::disarma()
{
    stato().mittente = nullptr;
    annullaTimer();
}

bool TelemetriaRemota::armata()
{
    return bool(stato().mittente);
}

void TelemetriaRemota::accoda(nlohmann::ordered_json riga) noexcept
{
    try {
        Stato& s = stato();
        const qint64 now = adesso();
        while (!s.accettate.empty() && s.accettate.front() < now - 60000)
            s.accettate.pop_front();
        if (int(s.accettate.size()) >= kMaxAlMinuto) {
            ++s.scartate;
            programma(std::chrono::seconds(5));
            return;
        }
        s.accettate.push_back(now);
        s.coda.push_back(std::move(riga));
        while (int(s.coda.size()) > kMaxCoda) {
            s.coda.pop_front();
            ++s.scartate;
        }
        programma(int(s.coda.size()) >= kPerLotto ? std::chrono::milliseconds(50) : std::chrono::milliseconds(5000));
    } catch (...) {
        qWarning().noquote() << "[telemetria] accoda fallita (riga persa): "
                                    + velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<> TelemetriaRemota::svuota()
{
    annullaTimer();
    Stato& s = stato();
    if (!s.mittente || s.inInvio || (s.coda.empty() && s.scartate == 0))
        co_return;
    s.inInvio = true;
    json righe = json::array();
    if (s.scartate > 0) {
        json troncata = json::object();
        troncata["tipo"] = "telemetria_troncata";
        troncata["scartate"] = s.scartate;
        troncata["ts"] = oraIso();
        righe.push_back(std::move(troncata));
        s.scartate = 0;
    }
    for (int i = 0; i < kPerLotto && !s.coda.empty(); ++i) {
        righe.push_back(std::move(s.coda.front()));
        s.coda.pop_front();
    }
    const size_t quante = righe.size();
    // The sender is copied: a sign-out during the send must not destroy the running function.
    const Mittente mittente = s.mittente;
    try {
        json body = json::object();
        body["righe"] = std::move(righe);
        co_await mittente(kPercorso, std::move(body));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[telemetria] invio fallito (%1 righe perse): ").arg(quante)
                                    + velplat::exceptionText(std::current_exception());
    }
    Stato& dopo = stato();
    dopo.inInvio = false;
    if (!dopo.coda.empty() || dopo.scartate > 0)
        programma(std::chrono::seconds(5));
}

void TelemetriaRemota::ricordaAmbienteTelemetria(const QString& versione, const QString& piattaforma)
{
    Stato& s = stato();
    s.versione = nonVuoto(versioneTelemetria(versione));
    s.piattaforma = nonVuoto(etichettaTelemetria(piattaforma));
}

void TelemetriaRemota::tracciaChiamataFallita(const QString& codice, const QString& rotta,
                                              std::optional<int> stato) noexcept
{
    try {
        json riga = intestazione(QStringLiteral("chiamata_fallita"));
        const QString route = rottaNormalizzata(rotta);
        if (!route.isEmpty())
            riga["rotta"] = testo(route);
        const bool conStato = stato && *stato > 0;
        if (conStato)
            riga["stato"] = *stato;
        const QString label = etichettaTelemetria(codice);
        if (!label.isEmpty())
            riga["codice"] = testo(label);
        aggiungiBriciola(QStringLiteral("api:") + (conStato ? QString::number(*stato) : QStringLiteral("?")));
        accoda(std::move(riga));
    } catch (...) {
        qWarning().noquote() << "[telemetria] porta fallita (riga persa): "
                                    + velplat::exceptionText(std::current_exception());
    }
}

void TelemetriaRemota::vlStudioTappa(TappaVlStudio tappa, EsitoTappa esito, const QString& codice) noexcept
{
    try {
        json riga = intestazione(QStringLiteral("tappa"));
        riga["tappa"] = testo(codiceTappa(tappa));
        riga["esito"] = testo(nomeEsito(esito));
        const QString label = etichettaTelemetria(codice);
        if (!label.isEmpty())
            riga["codice"] = testo(label);
        aggiungiBriciola(codiceTappa(tappa) + QLatin1Char(':') + nomeEsito(esito));
        accoda(std::move(riga));
    } catch (...) {
        qWarning().noquote() << "[telemetria] porta fallita (riga persa): "
                                    + velplat::exceptionText(std::current_exception());
    }
}

void TelemetriaRemota::vlStudioTempo(TappaVlStudio tappa, std::chrono::microseconds durata) noexcept
{
    vlStudioTappa(tappa, EsitoTappa::riuscita, fasciaDiTempo(durata));
}

void TelemetriaRemota::tracciaErroreNonCatturato(const DiagnosticEntry& entry) noexcept
{
    try {
        json riga = intestazione(QStringLiteral("errore_codice"));
        riga["area"] = testo(etichettaTelemetria(entry.area()));
        riga["tipo_errore"] = testo(entry.kind());
        riga["messaggio"] = testo(entry.msg());
        riga["riferimento"] = testo(entry.code());
        if (entry.trace() && !entry.trace()->isEmpty())
            riga["traccia"] = testo(*entry.trace());
        const QStringList& b = stato().briciole;
        if (!b.isEmpty()) {
            json briciole = json::array();
            for (const QString& text : b)
                briciole.push_back(testo(text));
            riga["briciole"] = std::move(briciole);
        }
        accoda(std::move(riga));
    } catch (...) {
        qWarning().noquote() << "[telemetria] porta fallita (riga persa): "
                                    + velplat::exceptionText(std::current_exception());
    }
}

int TelemetriaRemota::inCoda()
{
    return int(stato().coda.size());
}

int TelemetriaRemota::scartate()
{
    return stato().scartate;
}

QStringList TelemetriaRemota::briciole()
{
    return stato().briciole;
}

void TelemetriaRemota::setOrologio(std::function<qint64()> msDallEpoca)
{
    stato().orologio = std::move(msDallEpoca);
}

void TelemetriaRemota::reimposta()
{
    annullaTimer();
    Stato& s = stato();
    s.coda.clear();
    s.accettate.clear();
    s.scartate = 0;
    s.briciole.clear();
    s.versione.reset();
    s.piattaforma.reset();
    s.mittente = nullptr;
    s.inInvio = false;
    s.orologio = nullptr;
}

} // namespace vl
