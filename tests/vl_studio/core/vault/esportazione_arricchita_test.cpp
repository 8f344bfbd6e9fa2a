#include "vl_studio/core/vault/esportazione_arricchita.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/local_store/archivio_testi_nel_deposito.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/local_store/deposito_test_support.h"

#include <gtest/gtest.h>

namespace esportazione_arricchita_test {

using Json = nlohmann::ordered_json;
using M = vl::EsportazioneMotivo;

Json puntatoreJson(const char* blob)
{
    vl::MediaPointer p;
    p.blobRef = QString::fromLatin1(blob);
    p.cek = velplat::SecretBytes::copyOf(QByteArray(32, 'k'));
    p.sha256Ct = QByteArray(32, 's');
    p.sizeCt = 100;
    p.plaintextLen = 60;
    p.mediaType = QStringLiteral("image");
    return p.toJson();
}

QByteArray corpoDi(const Json& json)
{
    return QByteArray::fromStdString(json.dump());
}

// The export the back end answers, and a client of it.
struct BancoEsportazione {
    std::string corpo;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest&, int) { return veltest::answer(200, corpo); }};
    std::shared_ptr<const vl::EsportazioneDalServer> esportazione = [this] {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        return std::make_shared<const vl::EsportazioneDalServer>(std::make_shared<vl::ApiClient>(config));
    }();
};

TEST(ConTestoVecchio, PutsArchivedTextsBackIntoMessagesOnly)
{
    veltest::BancoDeposito banco;
    auto deposito = banco.aperto();
    vl::ArchivioTestiNelDeposito archivio(*deposito);
    const Json primo = {{"ok", true},
                        {"studio_id", "s1"},
                        {"dati",
                         {{"messaggi", Json::array({{{"id", "a"}, {"content", "ciao"}}})},
                          {"messaggi_studio", Json::array({{{"id", "z"}, {"content", "interno"}}})}}}};
    // The first export only feeds the archive: nothing to put back yet.
    EXPECT_FALSE(veltest::waitOrThrow(vl::conTestoVecchio(corpoDi(primo), archivio)));

    // The second lost the text of "a"; the studio table is sent with odd spacing and a
    // non-object item, and must stay byte for byte as it came.
    const QByteArray secondo(R"({"ok":true,"studio_id":"s1","dati":{"messaggi":[{"id":"a"},5],)"
                             R"("messaggi_studio":[ {"id" : "y"}, 7 ]},"riepilogo":{"n":1},"extra":"tenuto"})");
    const std::optional<QByteArray> arricchito = veltest::waitOrThrow(vl::conTestoVecchio(secondo, archivio));
    ASSERT_TRUE(arricchito);
    const Json letto = Json::parse(arricchito->toStdString());
    EXPECT_EQ(letto["dati"]["messaggi"], Json::array({{{"id", "a"}, {"content", "ciao"}}}));
    EXPECT_EQ(letto["dati"]["messaggi_studio"], Json::parse(R"([{"id":"y"},7])"));
    EXPECT_EQ(letto["riepilogo"], (Json{{"n", 1}}));
    EXPECT_EQ(letto["extra"], "tenuto");
    EXPECT_EQ(letto["ok"], true);

    for (const char* senza : {R"({"dati":{"messaggi":[{"id":"a"}]}})", R"({"studio_id":"","dati":{}})",
                              R"({"studio_id":"s1","dati":[]})", "non json"}) {
        SCOPED_TRACE(senza);
        EXPECT_FALSE(veltest::waitOrThrow(vl::conTestoVecchio(QByteArray(senza), archivio)));
    }
}

TEST(EsportazioneConTestoVecchio, ClosedStoreOrFailingArchiveKeepsTheExportAsReceived)
{
    BancoEsportazione banco;
    banco.corpo = R"({"ok":true,"studio_id":"s1","dati":{"messaggi":[{"id":"a"}]},"generato_ms":4,"riepilogo":{"m":1}})";
    const QByteArray ricevuto = QByteArray::fromStdString(banco.corpo);

    struct Caso {
        const char* nome;
        vl::ArchivioPerEsportazione archivio;
    };
    const Caso casi[] = {
        {"deposito chiuso",
         []() -> QCoro::Task<std::shared_ptr<vl::ArchivioTestiNelDeposito>> { co_return std::shared_ptr<vl::ArchivioTestiNelDeposito>(); }},
        {"archivio guasto",
         []() -> QCoro::Task<std::shared_ptr<vl::ArchivioTestiNelDeposito>> {
             throw std::runtime_error("deposito illeggibile");
             co_return std::shared_ptr<vl::ArchivioTestiNelDeposito>();
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const vl::EsportazioneConTestoVecchio esportazione(banco.esportazione, caso.archivio);
        const vl::EsportazioneEsito esito = veltest::waitOrThrow(esportazione.esporta());
        EXPECT_EQ(esito.motivo, M::disponibile);
        EXPECT_EQ(esito.corpo, ricevuto);
        EXPECT_EQ(esito.generatoMs, 4);
        EXPECT_EQ(esito.riepilogo, (QMap<QString, qint64>{{"m", 1}}));
    }
}

TEST(EsportazioneConTestoVecchio, AnEnrichedExportKeepsTimeAndCounts)
{
    veltest::BancoDeposito deposito;
    auto aperto = deposito.aperto();
    auto archivio = std::make_shared<vl::ArchivioTestiNelDeposito>(*aperto);
    BancoEsportazione banco;
    const vl::EsportazioneConTestoVecchio esportazione(
        banco.esportazione, [archivio]() -> QCoro::Task<std::shared_ptr<vl::ArchivioTestiNelDeposito>> {
            co_return archivio;
        });

    banco.corpo = R"({"ok":true,"studio_id":"s1","dati":{"messaggi":[{"id":"a","content":"vecchio"}]}})";
    EXPECT_EQ(veltest::waitOrThrow(esportazione.esporta()).corpo, QByteArray::fromStdString(banco.corpo));

    banco.corpo = R"({"ok":true,"studio_id":"s1","dati":{"messaggi":[{"id":"a"}]},"generato_ms":8,"riepilogo":{"m":1}})";
    const vl::EsportazioneEsito esito = veltest::waitOrThrow(esportazione.esporta());
    EXPECT_EQ(esito.motivo, M::disponibile);
    ASSERT_TRUE(esito.corpo);
    EXPECT_EQ(Json::parse(esito.corpo->toStdString())["dati"]["messaggi"][0]["content"], "vecchio");
    EXPECT_EQ(esito.generatoMs, 8);
    EXPECT_EQ(esito.riepilogo, (QMap<QString, qint64>{{"m", 1}}));
}

TEST(PuntatoriCitati, OnePerBlobInOrderSkippingWhatDoesNotRead)
{
    Json rotto = puntatoreJson("rotto");
    rotto["media_type"] = "ologramma";
    const Json corpo = {
        {"ok", true},
        {"dati",
         {{"messaggi", Json::array({{{"id", 1}, {"media", puntatoreJson("b1")}},
                                    {{"id", 2}, {"media", rotto}},
                                    {{"id", 3}, {"media", "b9"}},
                                    "non un oggetto",
                                    {{"id", 4}, {"media", puntatoreJson("b1")}}})},
          {"messaggi_studio", Json::array({{{"id", 5}, {"media", puntatoreJson("b2")}}})}}}};
    const QList<vl::MediaPointer> puntatori = vl::puntatoriCitati(corpoDi(corpo));
    ASSERT_EQ(puntatori.size(), 2);
    EXPECT_EQ(puntatori[0].blobRef, "b1");
    EXPECT_EQ(puntatori[1].blobRef, "b2");

    for (const char* nessuno : {"", "non json", "[1]", R"({"dati":[]})", R"({"dati":{"messaggi":{}}})"}) {
        SCOPED_TRACE(nessuno);
        EXPECT_TRUE(vl::puntatoriCitati(QByteArray(nessuno)).isEmpty());
    }
}

TEST(EsportazioneConFotoCitate, FetchesEachCitedBlobOnceAndKeepsTheExportWhenOneFails)
{
    BancoEsportazione banco;
    const Json corpo = {{"ok", true},
                        {"studio_id", "s1"},
                        {"dati",
                         {{"messaggi", Json::array({{{"media", puntatoreJson("b1")}}, {{"media", puntatoreJson("b2")}},
                                                    {{"media", puntatoreJson("b1")}}})}}}};
    banco.corpo = corpo.dump();
    auto testo = std::make_shared<const vl::EsportazioneConTestoVecchio>(
        banco.esportazione, []() -> QCoro::Task<std::shared_ptr<vl::ArchivioTestiNelDeposito>> { co_return std::shared_ptr<vl::ArchivioTestiNelDeposito>(); });
    QStringList chiesti;
    const vl::EsportazioneConFotoCitate esportazione(testo, [&](vl::MediaPointer p) -> QCoro::Task<> {
        chiesti.append(p.blobRef);
        if (p.blobRef == QStringLiteral("b1"))
            throw vl::MediaClientException(vl::MediaFailureKind::network, QStringLiteral("RETE"));
        co_return;
    });
    const vl::EsportazioneEsito esito = veltest::waitOrThrow(esportazione.esporta());
    EXPECT_EQ(esito.motivo, M::disponibile);
    EXPECT_EQ(esito.corpo, corpoDi(corpo));
    EXPECT_EQ(chiesti, (QStringList{"b1", "b2"}));

    // An export that did not arrive fetches nothing.
    chiesti.clear();
    banco.corpo = R"({"ok":false})";
    EXPECT_EQ(veltest::waitOrThrow(esportazione.esporta()).motivo, M::errore);
    EXPECT_TRUE(chiesti.isEmpty());
}

} // namespace esportazione_arricchita_test
