#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/file_mazzo.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace file_mazzo_test {

using Json = nlohmann::ordered_json;

const QString kStudio = QStringLiteral("studio-1");

velplat::SecretBytes byteUguali(char c, qsizetype n = 32)
{
    return velplat::SecretBytes::copyOf(QByteArray(n, c));
}

// A source that counts up, so tests can tell which bytes were fresh.
vl::FonteCasuale fonteContata()
{
    auto contatore = std::make_shared<int>(0);
    return [contatore](qsizetype n) { return QByteArray(n, char(++*contatore)); };
}

vl::ContenutoMazzo contenutoDiProva()
{
    vl::ContenutoMazzo contenuto;
    contenuto.prova = byteUguali('p');
    contenuto.voci << vl::VoceMazzo{vl::AmbitoChiave::studio, kStudio, 1, byteUguali('a')}
                   << vl::VoceMazzo{vl::AmbitoChiave::conv, QStringLiteral("conv-9"), 4, byteUguali('b')};
    return contenuto;
}

vl::FileMazzo sigillato(const velplat::SecretBytes& meta = byteUguali('m'), qint64 versione = 2)
{
    return veltest::waitOrThrow(
            vl::chiudiMazzo(fonteContata(), contenutoDiProva(), std::nullopt, meta, 1234, kStudio, versione));
}

QString codiceApertura(const vl::FileMazzo& file, const velplat::SecretBytes& meta)
{
    try {
        veltest::waitOrThrow(vl::apriMazzo(file, meta));
    } catch (const vl::MazzoIlleggibile& illeggibile) {
        return illeggibile.codice();
    }
    return QStringLiteral("aperto");
}

TEST(FileMazzo, SealedDeckSurvivesItsFileTextAndOpensWithTheSameHalves)
{
    const vl::FileMazzo file = sigillato();
    EXPECT_EQ(file.metaCloud, QByteArray(32, '\x01')) << "no cloud half given: a fresh one";
    EXPECT_EQ(file.nonce.size(), 12);

    const QByteArray testo = file.inByte();
    const Json json = Json::parse(testo.toStdString());
    std::vector<std::string> chiavi;
    for (const auto& [chiave, valore] : json.items())
        chiavi.push_back(chiave);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"formato", "studio_id", "versione", "meta_cloud", "nonce", "cifrato",
                                                "scritto_ms"}));
    EXPECT_FALSE(testo.contains(vl::inBase64(QByteArray(32, 'a')).toLatin1())) << "secrets only inside the cipher";

    const std::optional<vl::FileMazzo> letto = vl::FileMazzo::daByte(testo);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->studioId, kStudio);
    EXPECT_EQ(letto->versione, 2);
    EXPECT_EQ(letto->scrittoMs, 1234);
    EXPECT_EQ(letto->cifrato, file.cifrato);

    const vl::ContenutoMazzo aperto = veltest::waitOrThrow(vl::apriMazzo(*letto, byteUguali('m')));
    EXPECT_TRUE(aperto.prova == byteUguali('p'));
    ASSERT_EQ(aperto.voci.size(), 2);
    EXPECT_EQ(aperto.voci[1].casella(), QStringLiteral("conv|conv-9|4"));
    EXPECT_TRUE(aperto.voci[1].segreto == byteUguali('b'));
    EXPECT_EQ(aperto.voci[0].toString(), QStringLiteral("VoceMazzo(studio|studio-1|1)"));
}

TEST(FileMazzo, AGivenCloudHalfIsKept)
{
    const QByteArray mezza(32, '\x77');
    const vl::FileMazzo file = veltest::waitOrThrow(
            vl::chiudiMazzo(fonteContata(), contenutoDiProva(), mezza, byteUguali('m'), 0, kStudio, 1));
    EXPECT_EQ(file.metaCloud, mezza);
    EXPECT_EQ(codiceApertura(file, byteUguali('m')), QStringLiteral("aperto"));
}

TEST(FileMazzo, OpeningRefusesWrongHalvesAnotherBindingOrATamperedFile)
{
    const vl::FileMazzo buono = sigillato();
    struct Caso {
        const char* nome;
        std::function<void(vl::FileMazzo&)> cambia;
        velplat::SecretBytes meta;
        const char* codice;
    };
    const std::vector<Caso> casi = {
        {"altra meta server", [](vl::FileMazzo&) {}, byteUguali('n'), "non_si_apre"},
        {"meta server corta", [](vl::FileMazzo&) {}, byteUguali('m', 31), "meta_server_rotta"},
        {"meta cloud corta", [](vl::FileMazzo& f) { f.metaCloud.chop(1); }, byteUguali('m'), "meta_cloud_rotta"},
        {"entrambe corte: prima il server", [](vl::FileMazzo& f) { f.metaCloud.chop(1); }, byteUguali('m', 33),
         "meta_server_rotta"},
        {"altro studio", [](vl::FileMazzo& f) { f.studioId = QStringLiteral("studio-2"); }, byteUguali('m'),
         "non_si_apre"},
        {"altra versione", [](vl::FileMazzo& f) { f.versione = 3; }, byteUguali('m'), "non_si_apre"},
        {"cifrato alterato", [](vl::FileMazzo& f) { f.cifrato[0] = char(f.cifrato[0] ^ 1); }, byteUguali('m'),
         "non_si_apre"},
        {"solo il tag", [](vl::FileMazzo& f) { f.cifrato = f.cifrato.right(16); }, byteUguali('m'), "non_si_apre"},
    };
    for (const Caso& caso : casi) {
        vl::FileMazzo file = buono;
        caso.cambia(file);
        EXPECT_EQ(codiceApertura(file, caso.meta), QString::fromLatin1(caso.codice)) << caso.nome;
    }
}

TEST(FileMazzo, ParsingAnswersNothingForEveryMalformedFile)
{
    const Json buono = Json::parse(sigillato().inByte().toStdString());
    const auto con = [&](const char* chiave, Json valore) {
        Json copia = buono;
        copia[chiave] = std::move(valore);
        return QByteArray::fromStdString(copia.dump());
    };
    const auto senza = [&](const char* chiave) {
        Json copia = buono;
        copia.erase(chiave);
        return QByteArray::fromStdString(copia.dump());
    };
    const std::string b64_31 = vl::inBase64(QByteArray(31, 'x')).toStdString();
    const std::string b64_15 = vl::inBase64(QByteArray(15, 'x')).toStdString();
    struct Caso {
        const char* nome;
        QByteArray byte;
    };
    const std::vector<Caso> casi = {
        {"vuoto", QByteArray()},
        {"non JSON", QByteArray("vlsmazzo")},
        {"lista", QByteArray("[]")},
        {"UTF-8 rotto", QByteArray("{\"formato\":\"vlsmazzo/1\",\"studio_id\":\"\xc3\x28\"}")},
        {"annidato a fondo", QByteArray(200000, '[')},
        {"troppo grande", QByteArray(vl::kMassimoByteMazzo + 1, ' ')},
        {"altro formato", con("formato", "vlsmazzo/2")},
        {"formato mancante", senza("formato")},
        {"studio vuoto", con("studio_id", "")},
        {"studio non testo", con("studio_id", 7)},
        {"versione zero", con("versione", 0)},
        {"versione decimale", con("versione", 2.0)},
        {"versione testo", con("versione", "2")},
        {"versione enorme", con("versione", Json(std::numeric_limits<std::uint64_t>::max()))},
        {"meta cloud 31 byte", con("meta_cloud", b64_31)},
        {"meta cloud non base64", con("meta_cloud", "@@@@")},
        {"meta cloud senza padding", con("meta_cloud", vl::inBase64(QByteArray(32, 'x')).chopped(1).toStdString())},
        {"meta cloud mancante", senza("meta_cloud")},
        {"nonce 13 byte", con("nonce", vl::inBase64(QByteArray(13, 'x')).toStdString())},
        {"nonce vuoto", con("nonce", "")},
        {"cifrato 15 byte", con("cifrato", b64_15)},
        {"cifrato non testo", con("cifrato", Json::array())},
    };
    for (const Caso& caso : casi)
        EXPECT_FALSE(vl::FileMazzo::daByte(caso.byte)) << caso.nome;

    const std::optional<vl::FileMazzo> senzaOra = vl::FileMazzo::daByte(con("scritto_ms", "ieri"));
    ASSERT_TRUE(senzaOra);
    EXPECT_EQ(senzaOra->scrittoMs, 0);
    const std::optional<vl::FileMazzo> soloTag = vl::FileMazzo::daByte(con("cifrato", vl::inBase64(QByteArray(16, 't')).toStdString()));
    ASSERT_TRUE(soloTag) << "an empty ciphertext parses";
    EXPECT_EQ(codiceApertura(*soloTag, byteUguali('m')), QStringLiteral("non_si_apre"));
}

TEST(ContenutoMazzo, BrokenContentIsRefusedAndBadEntriesAreSkipped)
{
    const std::string prova = vl::inBase64(QByteArray(32, 'p')).toStdString();
    const std::string segreto = vl::inBase64(QByteArray(32, 's')).toStdString();
    struct Caso {
        const char* nome;
        QByteArray byte;
        const char* codice;
    };
    const std::vector<Caso> casi = {
        {"non JSON", QByteArray("{"), "contenuto_rotto"},
        {"UTF-8 rotto", QByteArray("{\"prova\":\"\xff\"}"), "contenuto_rotto"},
        {"lista", QByteArray("[1]"), "contenuto_rotto"},
        {"prova mancante", QByteArray::fromStdString(Json{{"chiavi", Json::array()}}.dump()), "prova_rotta"},
        {"prova 31 byte",
         QByteArray::fromStdString(Json{{"prova", vl::inBase64(QByteArray(31, 'p')).toStdString()},
                                        {"chiavi", Json::array()}}.dump()),
         "prova_rotta"},
        {"chiavi non lista", QByteArray::fromStdString(Json{{"prova", prova}, {"chiavi", Json::object()}}.dump()),
         "contenuto_rotto"},
        {"chiavi mancanti", QByteArray::fromStdString(Json{{"prova", prova}}.dump()), "contenuto_rotto"},
    };
    for (const Caso& caso : casi) {
        try {
            vl::ContenutoMazzo::daByte(caso.byte);
            ADD_FAILURE() << caso.nome << " was accepted";
        } catch (const vl::MazzoIlleggibile& illeggibile) {
            EXPECT_EQ(illeggibile.codice(), QString::fromLatin1(caso.codice)) << caso.nome;
            EXPECT_EQ(illeggibile.toString(), QStringLiteral("MazzoIlleggibile(%1)").arg(caso.codice));
        }
    }

    const Json chiavi = Json::array({
        Json{{"ambito", " STUDIO "}, {"scope_ref", "s1"}, {"epoca", 2}, {"segreto", segreto}},
        Json{{"ambito", "gruppo"}, {"scope_ref", "s1"}, {"epoca", 3}, {"segreto", segreto}},
        Json{{"ambito", "conv"}, {"scope_ref", "c1"}, {"epoca", "4"}, {"segreto", segreto}},
        Json{{"ambito", "conv"}, {"scope_ref", "c1"}, {"epoca", 5},
             {"segreto", vl::inBase64(QByteArray(31, 's')).toStdString()}},
        Json{{"ambito", "conv"}, {"epoca", 6}, {"segreto", segreto}},
        Json("stringa"),
        Json{{"ambito", "conv"}, {"scope_ref", "c1"}, {"epoca", -7}, {"segreto", segreto}},
    });
    const vl::ContenutoMazzo contenuto =
            vl::ContenutoMazzo::daByte(QByteArray::fromStdString(Json{{"prova", prova}, {"chiavi", chiavi}}.dump()));
    ASSERT_EQ(contenuto.voci.size(), 2);
    EXPECT_EQ(contenuto.voci[0].casella(), QStringLiteral("studio|s1|2"));
    EXPECT_EQ(contenuto.voci[1].casella(), QStringLiteral("conv|c1|-7")) << "any integer epoch is read";
    try {
        contenuto.inPortachiavi();
        ADD_FAILURE() << "a negative epoch reached the ring";
    } catch (const vl::SigilloNonValido& rifiuto) {
        EXPECT_EQ(rifiuto.codice(), QStringLiteral("epoca_non_valida"));
    }
}

TEST(ContenutoMazzo, EntriesOfARingAndBackKeepTheFirstOfABox)
{
    vl::PortachiaviEpoche anello;
    anello.deposita(vl::AmbitoChiave::studio, 2, kStudio, byteUguali('2'));
    anello.deposita(vl::AmbitoChiave::studio, 1, kStudio, byteUguali('1'));
    anello.deposita(vl::AmbitoChiave::conv, 7, QStringLiteral("c|x"), byteUguali('7'));

    QStringList caselle;
    for (const vl::VoceMazzo& voce : vl::ContenutoMazzo::vociDi(anello))
        caselle << voce.casella();
    EXPECT_EQ(caselle, (QStringList{QStringLiteral("conv|c|x|7"), QStringLiteral("studio|studio-1|1"),
                                    QStringLiteral("studio|studio-1|2")}))
            << "cells sorted, a reference may itself hold a bar";

    vl::ContenutoMazzo contenuto;
    contenuto.voci = vl::ContenutoMazzo::vociDi(anello);
    contenuto.voci << vl::VoceMazzo{vl::AmbitoChiave::studio, kStudio, 1, byteUguali('X')};
    const vl::PortachiaviEpoche ricostruito = contenuto.inPortachiavi();
    EXPECT_EQ(ricostruito.quanti(), 3);
    EXPECT_TRUE(*ricostruito.segreto(vl::AmbitoChiave::studio, 1, kStudio) == byteUguali('1'));
    EXPECT_TRUE(*ricostruito.segreto(vl::AmbitoChiave::conv, 7, QStringLiteral("c|x")) == byteUguali('7'));
}

TEST(FileMazzo, FileNameServerHalfAndProofDigest)
{
    EXPECT_EQ(vl::nomeFileMazzo(QStringLiteral(" Studio 7/B ")), QStringLiteral("mazzo-chiavi-studio_7_b.vlskeys"));
    EXPECT_EQ(vl::nomeFileMazzo(QStringLiteral("ab_c-9")), QStringLiteral("mazzo-chiavi-ab_c-9.vlskeys"));

    const std::string meta = vl::inBase64(QByteArray(32, 'm')).toStdString();
    const Json buono{{"formato", "velmeta/1"}, {"versione", 4}, {"meta", meta}, {"prova_pronta", true},
                     {"stato", "active"}};
    const auto risposta = [](int status, Json corpo) {
        vl::RispostaMazzo r;
        r.risposto = status != 0;
        r.status = status;
        r.body = std::move(corpo);
        return r;
    };
    const std::optional<vl::MetaServer> letta = vl::MetaServer::daRisposta(risposta(200, buono));
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->versione, 4);
    EXPECT_TRUE(letta->provaPronta);
    EXPECT_EQ(letta->stato, QStringLiteral("active"));
    EXPECT_EQ(letta->toString(), QStringLiteral("MetaServer(v4)"));

    Json prontaTesto = buono;
    prontaTesto["prova_pronta"] = "true";
    prontaTesto.erase("stato");
    const std::optional<vl::MetaServer> tiepida = vl::MetaServer::daRisposta(risposta(200, prontaTesto));
    ASSERT_TRUE(tiepida);
    EXPECT_FALSE(tiepida->provaPronta) << "only the JSON value true";
    EXPECT_EQ(tiepida->stato, QString());

    const auto con = [&](const char* chiave, Json valore) {
        Json copia = buono;
        copia[chiave] = std::move(valore);
        return copia;
    };
    EXPECT_FALSE(vl::MetaServer::daRisposta(risposta(404, buono)));
    EXPECT_FALSE(vl::MetaServer::daRisposta(risposta(0, Json::object())));
    EXPECT_FALSE(vl::MetaServer::daRisposta(risposta(200, con("formato", "velmeta/2"))));
    EXPECT_FALSE(vl::MetaServer::daRisposta(risposta(200, con("versione", 0))));
    EXPECT_FALSE(vl::MetaServer::daRisposta(risposta(200, con("meta", vl::inBase64(QByteArray(33, 'm')).toStdString()))));

    const QString impronta = veltest::waitOrThrow(vl::improntaProva(velplat::SecretBytes(32)));
    EXPECT_EQ(impronta, QStringLiteral("66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925"));
}

} // namespace file_mazzo_test
