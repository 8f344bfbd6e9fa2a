#include "vl_studio/core/push/chiamate_di_sistema.h"

namespace vl {

std::optional<FineSistema> fineDaStatoChiamata(const QString& stato)
{
    if (stato == QLatin1String("in_corso"))
        return FineSistema::rispostaAltrove;
    if (stato == QLatin1String("rifiutata"))
        return FineSistema::rifiutataAltrove;
    if (stato == QLatin1String("persa"))
        return FineSistema::persa;
    if (stato == QLatin1String("finita"))
        return FineSistema::finita;
    if (stato == QLatin1String("fallita"))
        return FineSistema::errore;
    return std::nullopt;
}

QCoro::Task<> ChiamateDiSistemaAssenti::fine(QString, FineSistema)
{
    co_return;
}

std::shared_ptr<ChiamateDiSistema> chiamateDiSistemaAssenti()
{
    static const std::shared_ptr<ChiamateDiSistema> assenti = std::make_shared<ChiamateDiSistemaAssenti>();
    return assenti;
}

} // namespace vl

#include "moc_chiamate_di_sistema.cpp"
