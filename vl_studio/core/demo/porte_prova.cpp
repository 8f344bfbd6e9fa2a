#include "vl_studio/core/demo/porte_prova.h"

#include <QRegularExpression>

#include <vector>

namespace vl {

namespace {

using Modelli = std::vector<QRegularExpression>;

Modelli compila(std::initializer_list<const char*> testi)
{
    Modelli modelli;
    for (const char* testo : testi)
        modelli.emplace_back(QString::fromUtf8(testo));
    return modelli;
}

// Requests that would run an AI function.
const Modelli& rotteAi()
{
    static const Modelli modelli = compila({
        "^/instagram/ai/",
        "^/instagram/reel/(compose|assemble)$",
        "^/instagram/comments/[^/]+/reply$",
        "^/tools/",
        "^/ai-reports/",
        "^/ai-planner/",
        "^/advertising/(analisi-mercato|coach/adesso)$",
        "^/agent/test/turn$",
        "^/artist/scuola/slide/[^/]+/immagini$",
    });
    return modelli;
}

// Requests that would reach outside the studio or move money.
const Modelli& rotteFuori()
{
    static const Modelli modelli = compila({
        "^/canali/",
        "^/channels/",
        "^/studio-channels/",
        "^/instagram/(schedule|queue|media/stage)",
        "^/social/post",
        "^/instagram/bio$",
        "^/sito/(pubblica|ritira)$",
        "^/advertising/(ads|meta-ads|analytics|site)",
        "^/advertising/agent/drafts/[^/]+/launch$",
        "^/finance/commercialista/invia$",
        "^/pagamenti/",
        "^/magazzino/(negozi/[^/]+/ordini|ordini/[^/]+/paga)",
        "^/affiliations/(invite|request)$",
        "^/chat/send-template$",
        "^/chat/wa-call",
        "^/push/",
        "^/studio/rotate-api-key$",
        "^/support/tickets$",
    });
    return modelli;
}

bool unoCombacia(const Modelli& modelli, const QString& rotta)
{
    for (const QRegularExpression& modello : modelli) {
        if (modello.match(rotta).hasMatch())
            return true;
    }
    return false;
}

} // namespace

std::optional<PortaProva> portaDellaRotta(const QString& metodo, const QString& rotta)
{
    const QString m = metodo.toUpper();
    if (m == QLatin1String("GET") || m == QLatin1String("HEAD"))
        return std::nullopt;
    if (unoCombacia(rotteAi(), rotta))
        return PortaProva::ai;
    if (unoCombacia(rotteFuori(), rotta))
        return PortaProva::fuori;
    return std::nullopt;
}

bool scritturaDaSola(const QString& rotta)
{
    static const QRegularExpression daSola(QStringLiteral("^/chat/read/"));
    return daSola.match(rotta).hasMatch();
}

} // namespace vl
