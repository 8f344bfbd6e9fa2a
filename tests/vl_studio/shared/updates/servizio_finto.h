#pragma once
// A scripted update service: the test publishes updates, sets check results and finishes
// downloads by hand, and reads back what the components asked of it.

#include "platform/async/delay.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <QList>

#include <optional>
#include <utility>

namespace veltest {

class ServizioFinto : public vl::ServizioAggiornamenti {
public:
    std::optional<vl::AppUpdate> aggiornamento() const override { return m_update; }
    QString ultimoErrore() const override { return errore; }

    void pubblica(std::optional<vl::AppUpdate> update)
    {
        m_update = std::move(update);
        Q_EMIT aggiornamentoCambiato();
    }

    QCoro::Task<std::optional<vl::AppUpdate>> refreshUpdateState() override
    {
        ++controlli;
        co_await velplat::delay(std::chrono::milliseconds(1));
        const std::optional<vl::AppUpdate> trovato = risultatoControllo;
        if (trovato && !(m_update && *m_update == *trovato))
            pubblica(trovato);
        co_return trovato;
    }

    void dismissBanner() override
    {
        ++chiusureBanner;
        pubblica(std::nullopt);
    }
    void markVersionSkipped(const QString& version, int build) override { saltate << std::pair(version, build); }
    void markVersionApplied(const QString& version, int build) override { applicate << std::pair(version, build); }

    QCoro::Task<bool> downloadAndApply(vl::AppUpdate update, Progresso onProgress) override
    {
        scaricati << update;
        progresso = std::move(onProgress);
        esito.reset();
        errore.clear();
        while (!esito)
            co_await velplat::delay(std::chrono::milliseconds(2));
        const bool risultato = *esito;
        // The caller resumes in this same turn, so once this shows, its answer has been handled.
        ++conclusi;
        co_return risultato;
    }

    std::optional<vl::AppUpdate> risultatoControllo{};
    QString errore{};
    std::optional<bool> esito{};
    Progresso progresso{};
    int controlli = 0;
    int chiusureBanner = 0;
    int conclusi = 0; // downloads that have given their outcome
    QList<std::pair<QString, int>> saltate{};
    QList<std::pair<QString, int>> applicate{};
    QList<vl::AppUpdate> scaricati{};

private:
    std::optional<vl::AppUpdate> m_update{};
};

} // namespace veltest
