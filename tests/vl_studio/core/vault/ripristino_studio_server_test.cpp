#include "vl_studio/core/vault/ripristino_studio_server.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace ripristino_studio_server_test {

using M = vl::MotivoRimessaStudio;

TEST(RipristinoStudioServer, ReplyIsReadPerStatusAndBody)
{
    struct Caso {
        int status;
        std::optional<QByteArray> corpo;
        vl::EsitoRimessaStudio atteso;
    };
    const Caso casi[] = {
        {200, QByteArray(R"({"ok":true})"), {M::rimesso, std::nullopt}},
        {200, QByteArray(R"({"ok":true,"tabelle":{"clienti":{"inseriti":3}}})"), {M::rimesso, std::nullopt}},
        {200, QByteArray("non json"), {M::errore, QStringLiteral("risposta_200")}},
        {200, QByteArray(R"({"ok":false,"error":"vuoto"})"), {M::errore, QStringLiteral("vuoto")}},
        {403, QByteArray(R"({"error":"studio_diverso"})"), {M::rifiutato, QStringLiteral("studio_diverso")}},
        {403, QByteArray(R"({"error":"ruolo"})"), {M::nonAutorizzato, QStringLiteral("ruolo")}},
        {403, std::nullopt, {M::nonAutorizzato, std::nullopt}},
        {401, QByteArray(), {M::nonAutorizzato, std::nullopt}},
        {400, QByteArray(R"({"error":"formato"})"), {M::rifiutato, QStringLiteral("formato")}},
        {500, QByteArray(), {M::errore, QStringLiteral("risposta_500")}},
        {0, std::nullopt, {M::rete, std::nullopt}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.status);
        const vl::EsitoRimessaStudio esito = vl::leggiRispostaRimessaStudio(caso.status, caso.corpo);
        EXPECT_EQ(vl::nomeDi(esito.motivo), vl::nomeDi(caso.atteso.motivo));
        EXPECT_EQ(esito.errore, caso.atteso.errore);
    }
}

TEST(RipristinoStudioServer, IndexBytesTravelUnchangedAndNoAnswerIsNetwork)
{
    QStringList percorsi;
    QList<QByteArray> corpi;
    bool risponde = true;
    vl::RipristinoStudioServer server(
        [&](QString percorso, QByteArray corpo) -> QCoro::Task<std::optional<vl::RispostaRimessaStudio>> {
            percorsi.append(percorso);
            corpi.append(corpo);
            if (!risponde)
                co_return std::nullopt;
            co_return vl::RispostaRimessaStudio{200, QByteArray(R"({"ok":true})")};
        });
    const QByteArray indice(R"({ "clienti" : [ {"id": 1} ] , "x":"\u00e8"})");
    EXPECT_EQ(veltest::waitOrThrow(server.rimetti(indice)), (vl::EsitoRimessaStudio{M::rimesso, std::nullopt}));
    risponde = false;
    EXPECT_EQ(veltest::waitOrThrow(server.rimetti(indice)), (vl::EsitoRimessaStudio{M::rete, std::nullopt}));
    EXPECT_EQ(percorsi, (QStringList{"/backup/ripristino-studio", "/backup/ripristino-studio"}));
    EXPECT_EQ(corpi, (QList<QByteArray>{indice, indice}));
}

} // namespace ripristino_studio_server_test
