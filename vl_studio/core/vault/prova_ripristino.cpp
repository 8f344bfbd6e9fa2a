#include "vl_studio/core/vault/prova_ripristino.h"

#include "vl_studio/core/diagnostics/diagnostics_capture.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"

#include <QDebug>
#include <QDir>

#include <stdexcept>
#include <utility>

namespace vl {

namespace {

const QString kDestinazioneFile = QStringLiteral("file");

std::optional<CandidatoRipristino> piuAlto(const QList<CandidatoRipristino>& candidati, const QString& dispositivo,
                                           bool fuoriDaFile)
{
    std::optional<CandidatoRipristino> scelto;
    for (const CandidatoRipristino& c : candidati) {
        if (c.snapshot.dispositivo != dispositivo)
            continue;
        if (fuoriDaFile && c.destinazione == kDestinazioneFile)
            continue;
        if (!scelto || c.snapshot.serie > scelto->snapshot.serie)
            scelto = c;
    }
    return scelto;
}

bool svuotaCartelle(QStringList cartelle)
{
    bool tutte = true;
    for (const QString& cartella : cartelle)
        tutte = QDir(cartella).removeRecursively() && tutte;
    return tutte;
}

QCoro::Task<> togliCartelle(QStringList cartelle)
{
    const bool tolte = co_await velplat::runOnWorker(&svuotaCartelle, std::move(cartelle));
    if (!tolte)
        qWarning().noquote() << "[backup] cartelle della prova di ripristino non tolte del tutto";
}

QCoro::Task<EsitoProva> restauraIn(const DatiProvaRipristino& dati, QStringList cartelle)
{
    const QList<CandidatoRipristino> candidati = co_await cercaSnapshot(dati.deposito);
    const std::optional<CandidatoRipristino> candidato =
            candidatoDiProva(candidati, esadecimaleId(dati.idDispositivo));
    if (!candidato)
        co_return EsitoProva{false, kProvaNessunoSnapshot};
    const DestinazioneRipristino destinazione{dati.fileSystem, cartelle[0], cartelle[1], cartelle[2]};
    // Named first: GCC 12 mishandles temporaries inside a co_await expression.
    const Ripristino ripristino(dati.deposito);
    const EsitoRipristino esito =
            co_await ripristino.esegui(*candidato, dati.codice, destinazione, dati.nota, dati.idStudio);
    if (esito.riuscito)
        co_return EsitoProva{true, {}};
    co_return EsitoProva{false, esito.codice.value_or(kProvaNonRiuscita)};
}

} // namespace

std::optional<CandidatoRipristino> candidatoDiProva(const QList<CandidatoRipristino>& candidati,
                                                    const QString& dispositivo)
{
    if (std::optional<CandidatoRipristino> mio = piuAlto(candidati, dispositivo, true))
        return mio;
    if (std::optional<CandidatoRipristino> mio = piuAlto(candidati, dispositivo, false))
        return mio;
    if (candidati.isEmpty())
        return std::nullopt;
    return candidati.first();
}

bool cloudHaRicevuto(const EsitoPosa& posa)
{
    for (const EsitoDestinazione& r : posa.riuscite()) {
        if (r.id != kDestinazioneFile)
            return true;
    }
    return false;
}

QCoro::Task<EsitoProva> provaRipristino(DatiProvaRipristino dati)
{
    EsitoProva esito;
    std::optional<QStringList> cartelle;
    try {
        if (!dati.fileSystem)
            throw std::logic_error("a restore trial needs the file system");
        const QString temporanea = co_await dati.fileSystem->temporaryDirectory();
        cartelle = QStringList{IoMediaFileSystem::join(temporanea, kCartellaProvaMedia),
                               IoMediaFileSystem::join(temporanea, kCartellaProvaDeposito),
                               IoMediaFileSystem::join(temporanea, kCartellaProvaProgetti)};
        // What an interrupted trial left would mix with this one.
        co_await togliCartelle(*cartelle);
        esito = co_await restauraIn(dati, *cartelle);
    } catch (...) {
        const std::exception_ptr guasto = std::current_exception();
        qWarning().noquote() << "[backup] prova di ripristino fallita: " + velplat::exceptionText(guasto);
        esito = EsitoProva{false, errorTypeName(guasto)};
    }
    if (cartelle) {
        try {
            co_await togliCartelle(*cartelle);
        } catch (...) {
            qWarning().noquote() << "[backup] cartelle della prova di ripristino non tolte: "
                                            + velplat::exceptionText(std::current_exception());
        }
    }
    co_return esito;
}

} // namespace vl
