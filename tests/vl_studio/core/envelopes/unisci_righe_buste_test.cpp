#include "vl_studio/core/envelopes/unisci_righe_buste.h"

#include <gtest/gtest.h>

namespace unisci_righe_buste_test {

using Json = nlohmann::ordered_json;

vl::RigaDaBusta aperta(qint64 seq, const char* idCliente, Json contenuto)
{
    vl::RigaDaBusta riga;
    riga.idBusta = QStringLiteral("e%1").arg(seq);
    riga.seq = seq;
    riga.convRef = QStringLiteral("conv-1");
    riga.dispositivoMittente = QStringLiteral("dev-a");
    riga.idMessaggioCliente = QString::fromLatin1(idCliente);
    riga.epoca = 2;
    riga.genere = vl::GenereBusta::media;
    riga.aperta = true;
    riga.contenuto = std::move(contenuto);
    riga.creataIl = QStringLiteral("2024-05-01T10:00:00Z");
    return riga;
}

vl::RigaDaBusta chiusa(qint64 seq, const char* idCliente)
{
    vl::RigaDaBusta riga = aperta(seq, idCliente, Json::object());
    riga.aperta = false;
    riga.motivo = QStringLiteral("chiave_mancante");
    return riga;
}

Json server(const char* idCliente, Json campi = Json::object())
{
    Json riga{{"id", std::string("s-") + idCliente}, {"metadata", {{"client_msg_id", std::string(" ") + idCliente}}}};
    for (const auto& [chiave, valore] : campi.items())
        riga[chiave] = valore;
    return riga;
}

TEST(UnisciRigheBuste, MessageRowFormOfAnEnvelope)
{
    const Json media{{"blob_ref", "b1"}, {"mime", "image/jpeg"}};
    const Json forma = vl::comeRiga(aperta(7, "m1", Json{{"text", "ciao"}, {"media", media}}));
    std::vector<std::string> chiavi;
    for (const auto& [chiave, valore] : forma.items())
        chiavi.push_back(chiave);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"id", "env_id", "seq", "conv_ref", "sender_device", "client_msg_id",
                                                "epoca", "kind", "created_at", "content", "aperta", "media"}));
    EXPECT_EQ(forma["content"], "ciao");
    EXPECT_EQ(forma["kind"], vl::codiceDi(vl::GenereBusta::media));
    EXPECT_EQ(forma["media"], media);

    const Json chiusaForma = vl::comeRiga(chiusa(8, "m2"));
    EXPECT_EQ(chiusaForma["content"], "");
    EXPECT_EQ(chiusaForma["aperta"], false);
    EXPECT_EQ(chiusaForma["motivo_non_apribile"], "chiave_mancante");
    EXPECT_FALSE(chiusaForma.contains("media"));

    for (const Json& valore : {Json(), Json(" \t"), Json("")})
        EXPECT_TRUE(vl::campoAssente(Json{{"content", valore}}, "content")) << valore.dump();
    EXPECT_TRUE(vl::campoAssente(Json::object(), "content"));
    EXPECT_FALSE(vl::campoAssente(Json{{"content", 0}}, "content"));
}

TEST(UnisciRigheBuste, ServerRowsTakeWhatTheyLackAndEnvelopeOnlyRowsFollow)
{
    const Json media{{"blob_ref", "b9"}};
    const QList<vl::RigaDaBusta> buste = {
        aperta(5, "pieno", Json{{"text", "dalla busta"}}),
        aperta(6, "vuoto", Json{{"text", "testo segreto"}, {"media", media}}),
        aperta(3, "doppio", Json{{"text", "vecchio"}}),
        aperta(9, "doppio", Json{{"text", "nuovo"}}),
        chiusa(10, "chiuso-con-testo"),
        chiusa(11, "chiuso-vuoto"),
        aperta(20, "in-arrivo", Json{{"text", "prima del server"}}),
        chiusa(15, "solo-chiuso"),
        aperta(2, "  ", Json{{"text", "senza id"}}),
    };
    const QList<Json> righeServer = {
        server("pieno", {{"content", "dal server"}}),
        server("vuoto", {{"content", "   "}, {"media", nullptr}}),
        server("doppio"),
        server("chiuso-con-testo", {{"content", "visibile"}}),
        server("chiuso-vuoto"),
        Json{{"id", "senza-metadati"}, {"metadata", "x"}},
    };
    const QList<Json> originali = righeServer;

    const QList<Json> unite = vl::unisciRigheBuste(buste, righeServer);
    EXPECT_EQ(righeServer, originali) << "inputs untouched";
    ASSERT_EQ(unite.size(), 9);

    EXPECT_EQ(unite[0], originali[0]) << "text already there is kept";
    EXPECT_EQ(unite[1]["content"], "testo segreto");
    EXPECT_EQ(unite[1]["media"], media);
    EXPECT_EQ(unite[1]["da_busta"], true);
    EXPECT_EQ(unite[2]["content"], "nuovo") << "the higher sequence number wins";
    EXPECT_EQ(unite[3], originali[3]) << "a closed envelope leaves a row with content alone";
    EXPECT_EQ(unite[4]["aperta"], false);
    EXPECT_EQ(unite[4]["motivo_non_apribile"], "chiave_mancante");
    EXPECT_EQ(unite[4]["da_busta"], true);
    EXPECT_EQ(unite[5], originali[5]);

    std::vector<qint64> sole;
    for (qsizetype i = 6; i < unite.size(); ++i) {
        EXPECT_EQ(unite[i]["da_busta"], true);
        sole.push_back(unite[i]["seq"].get<qint64>());
    }
    EXPECT_EQ(sole, (std::vector<qint64>{2, 15, 20})) << "no-id, closed and early envelopes, by sequence";
    EXPECT_EQ(unite[7]["motivo_non_apribile"], "chiave_mancante");
    EXPECT_EQ(unite[8]["content"], "prima del server");
}

} // namespace unisci_righe_buste_test
