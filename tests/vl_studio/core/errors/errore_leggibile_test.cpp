#include "vl_studio/core/errors/errore_leggibile.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/errors/rifiuto_con_codice.h"
#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace errore_leggibile_test {

using nlohmann::ordered_json;

namespace {

vl::HttpFailureRequest someRequest()
{
    return {QStringLiteral("GET"), QStringLiteral("https://api.example.test/dash/bookings"), {}, {}};
}

std::exception_ptr answered(int status, ordered_json body = nullptr)
{
    return std::make_exception_ptr(vl::HttpFailure(vl::HttpFailureKind::BadResponse, someRequest(),
                                                   vl::HttpFailureResponse{status, {}, std::move(body)}));
}

std::exception_ptr unanswered(vl::HttpFailureKind kind, std::optional<QString> message = std::nullopt,
                              std::exception_ptr cause = nullptr)
{
    return std::make_exception_ptr(vl::HttpFailure(kind, someRequest(), std::nullopt, std::move(message), cause));
}

struct Case {
    const char* name;
    std::exception_ptr error;
    QString dettaglio;
    vl::GenereErrore genere;
    std::optional<int> status;
    QString chiaveFrase;
};

TEST(LeggiErrore, ClassifiesHttpFailures)
{
    const QString code60(60, QLatin1Char('x'));
    const QString code61(61, QLatin1Char('y'));
    const Case cases[] = {
        {"401 with an unknown code", answered(401, {{"error", "token_revocato"}}),
         QStringLiteral("HTTP 401 · token_revocato"), vl::GenereErrore::scaduta, 401, QStringLiteral("errori.scaduta")},
        {"409 with a known code", answered(409, {{"error", "invoice_number_taken"}}),
         QStringLiteral("HTTP 409 · invoice_number_taken"), vl::GenereErrore::richiesta, 409,
         QStringLiteral("errori.numero_ricevuta_gia_usato")},
        {"500 with a sentence", answered(500, {{"error", "something went wrong here"}}), QStringLiteral("HTTP 500"),
         vl::GenereErrore::server, 500, QStringLiteral("errori.server")},
        {"502 without a body", answered(502), QStringLiteral("HTTP 502"), vl::GenereErrore::server, 502,
         QStringLiteral("errori.server")},
        {"403", answered(403, {{"error", "ruolo"}}), QStringLiteral("HTTP 403 · ruolo"), vl::GenereErrore::permesso, 403,
         QStringLiteral("errori.permesso")},
        {"404 with a text body", answered(404, "not found"), QStringLiteral("HTTP 404"), vl::GenereErrore::richiesta, 404,
         QStringLiteral("errori.richiesta")},
        {"code of 60 characters", answered(400, {{"error", code60.toStdString()}}), QStringLiteral("HTTP 400 · ") + code60,
         vl::GenereErrore::richiesta, 400, QStringLiteral("errori.richiesta")},
        {"code of 61 characters", answered(400, {{"error", code61.toStdString()}}), QStringLiteral("HTTP 400"),
         vl::GenereErrore::richiesta, 400, QStringLiteral("errori.richiesta")},
        {"code trimmed", answered(429, {{"error", "  troppi_lavori "}}), QStringLiteral("HTTP 429 · troppi_lavori"),
         vl::GenereErrore::richiesta, 429, QStringLiteral("errori.troppi_lavori")},
        {"numeric code", answered(400, {{"error", 42}}), QStringLiteral("HTTP 400 · 42"), vl::GenereErrore::richiesta, 400,
         QStringLiteral("errori.richiesta")},
        {"no answer, no message", unanswered(vl::HttpFailureKind::Unknown), QStringLiteral("errore di rete"),
         vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"no answer, a message", unanswered(vl::HttpFailureKind::Unknown, QStringLiteral("SocketException: closed")),
         QStringLiteral("closed"), vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"connection time-out", unanswered(vl::HttpFailureKind::ConnectionTimeout), QStringLiteral("tempo scaduto"),
         vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"send time-out", unanswered(vl::HttpFailureKind::SendTimeout), QStringLiteral("tempo scaduto"),
         vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"receive time-out", unanswered(vl::HttpFailureKind::ReceiveTimeout), QStringLiteral("tempo scaduto"),
         vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"bad certificate", unanswered(vl::HttpFailureKind::BadCertificate), QStringLiteral("certificato non valido"),
         vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"connection error", unanswered(vl::HttpFailureKind::ConnectionError, QStringLiteral("refused")),
         QStringLiteral("server non raggiungibile"), vl::GenereErrore::rete, std::nullopt, QStringLiteral("errori.rete")},
        {"cancelled bare", unanswered(vl::HttpFailureKind::Cancel), QStringLiteral("annullata"),
         vl::GenereErrore::richiesta, std::nullopt, QStringLiteral("errori.richiesta")},
        {"cancelled with a message", unanswered(vl::HttpFailureKind::Cancel, QStringLiteral("user left")),
         QStringLiteral("user left"), vl::GenereErrore::richiesta, std::nullopt, QStringLiteral("errori.richiesta")},
        {"cancelled by another error",
         unanswered(vl::HttpFailureKind::Cancel, QStringLiteral("ignored"),
                    std::make_exception_ptr(std::runtime_error("Bad state: dati sensibili"))),
         QStringLiteral("dati sensibili"), vl::GenereErrore::richiesta, std::nullopt, QStringLiteral("errori.richiesta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vl::ErroreLeggibile e = vl::leggiErrore(c.error);
        EXPECT_EQ(e.dettaglio(), c.dettaglio);
        EXPECT_EQ(e.genere(), c.genere);
        EXPECT_EQ(e.status(), c.status);
        EXPECT_EQ(e.chiaveFrase(), c.chiaveFrase);
    }
}

TEST(LeggiErrore, CancelledByARefusalWithItsPhraseKeepsIt)
{
    const vl::ErroreLeggibile refusal(QStringLiteral("demo"), vl::GenereErrore::permesso, std::nullopt,
                                      QStringLiteral("demo.non_disponibile"));
    const vl::ErroreLeggibile read =
        vl::leggiErrore(unanswered(vl::HttpFailureKind::Cancel, std::nullopt, std::make_exception_ptr(refusal)));
    EXPECT_EQ(read, refusal);
    EXPECT_EQ(read.chiaveFrase(), QStringLiteral("demo.non_disponibile"));
}

TEST(LeggiErrore, ReadsRefusalsWithStatusAndCode)
{
    const Case cases[] = {
        {"code without status",
         std::make_exception_ptr(vl::RifiutoConCodice(QStringLiteral("x"), std::nullopt, QStringLiteral("meta_ads_error"))),
         QStringLiteral("meta_ads_error"), vl::GenereErrore::ignoto, std::nullopt, QStringLiteral("errori.ignoto")},
        {"nothing at all", std::make_exception_ptr(vl::RifiutoConCodice(QStringLiteral("x"), std::nullopt, std::nullopt)),
         QStringLiteral("errore"), vl::GenereErrore::ignoto, std::nullopt, QStringLiteral("errori.ignoto")},
        {"a code with a space is none",
         std::make_exception_ptr(vl::RifiutoConCodice(QStringLiteral("x"), std::nullopt, QStringLiteral("not a code"))),
         QStringLiteral("errore"), vl::GenereErrore::ignoto, std::nullopt, QStringLiteral("errori.ignoto")},
        {"status and code",
         std::make_exception_ptr(vl::RifiutoConCodice(QStringLiteral("x"), 401, QStringLiteral("unauthorized"))),
         QStringLiteral("HTTP 401 · unauthorized"), vl::GenereErrore::scaduta, 401, QStringLiteral("errori.scaduta")},
        {"status and a mapped code",
         std::make_exception_ptr(vl::RifiutoConCodice(QStringLiteral("x"), 413, QStringLiteral("file_too_large"))),
         QStringLiteral("HTTP 413 · file_too_large"), vl::GenereErrore::richiesta, 413,
         QStringLiteral("errori.file_troppo_grande")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vl::ErroreLeggibile e = vl::leggiErrore(c.error);
        EXPECT_EQ(e.dettaglio(), c.dettaglio);
        EXPECT_EQ(e.genere(), c.genere);
        EXPECT_EQ(e.status(), c.status);
        EXPECT_EQ(e.chiaveFrase(), c.chiaveFrase);
    }
}

TEST(LeggiErrore, OtherValuesBecomeShortUnknownErrors)
{
    const QString long200(200, QLatin1Char('a'));
    struct Text {
        const char* name;
        std::exception_ptr error;
        QString dettaglio;
    };
    const Text cases[] = {
        {"nothing", nullptr, QStringLiteral("errore")},
        {"first line after bad state", std::make_exception_ptr(std::runtime_error("Bad state: prima riga\nseconda riga")),
         QStringLiteral("prima riga")},
        {"type name and note", std::make_exception_ptr(std::runtime_error("FormatException [riga 3]: numero errato")),
         QStringLiteral("numero errato")},
        {"invalid argument", std::make_exception_ptr(std::invalid_argument("Invalid argument(s) (valore): vuoto")),
         QStringLiteral("vuoto")},
        {"only a prefix", std::make_exception_ptr(std::runtime_error("Assertion failed:   ")), QStringLiteral("errore")},
        {"long message", std::make_exception_ptr(std::runtime_error(long200.toStdString())),
         QString(119, QLatin1Char('a')) + QStringLiteral("…")},
        {"not a std::exception", std::make_exception_ptr(42), QStringLiteral("unknown exception")},
    };
    for (const Text& c : cases) {
        SCOPED_TRACE(c.name);
        const vl::ErroreLeggibile e = vl::leggiErrore(c.error);
        EXPECT_EQ(e.dettaglio(), c.dettaglio);
        EXPECT_EQ(e.genere(), vl::GenereErrore::ignoto);
        EXPECT_FALSE(e.status());
        EXPECT_EQ(e.chiaveFrase(), QStringLiteral("errori.ignoto"));
        EXPECT_EQ(vl::testoErrore(c.error), c.dettaglio);
    }
    EXPECT_EQ(vl::testoAccorciato(long200).size(), 120);
}

TEST(LeggiErrore, AReadableErrorIsReturnedAsItIs)
{
    const vl::ErroreLeggibile own(QStringLiteral("limite"), vl::GenereErrore::richiesta, 422,
                                  QStringLiteral("errori.troppi_lavori"));
    EXPECT_EQ(vl::leggiErrore(std::make_exception_ptr(own)), own);
    EXPECT_STREQ(own.what(), "limite");
}

TEST(ErroreDaEsito, TakesTheCodeOfAFailedResult)
{
    const vl::ErroreLeggibile none = vl::erroreDaEsito({{"ok", false}});
    EXPECT_EQ(none.dettaglio(), QString());
    EXPECT_EQ(none.genere(), vl::GenereErrore::ignoto);
    EXPECT_EQ(none.chiaveFrase(), QStringLiteral("errori.ignoto"));

    const vl::ErroreLeggibile busy = vl::erroreDaEsito({{"error", "troppi_lavori"}});
    EXPECT_EQ(busy.dettaglio(), QStringLiteral("troppi_lavori"));
    EXPECT_EQ(busy.chiaveFrase(), QStringLiteral("errori.troppi_lavori"));

    const vl::ErroreLeggibile other = vl::erroreDaEsito({{"error", "altro"}});
    EXPECT_EQ(other.dettaglio(), QStringLiteral("altro"));
    EXPECT_FALSE(other.chiave());
}

TEST(FraseDelCodice, MapsTheKnownCodesOnly)
{
    const std::pair<const char*, const char*> table[] = {
        {"photo_consent_denied", "errori.photo_consent_denied"},
        {"numeri_non_letti", "errori.numeri_non_letti"},
        {"commenti_non_letti", "errori.commenti_non_letti"},
        {"risposta_non_inviata", "errori.risposta_non_inviata"},
        {"anthropic_unavailable", "errori.agente_non_raggiungibile"},
        {"invoice_number_taken", "errori.numero_ricevuta_gia_usato"},
        {"artist_issues_receipt", "completion.doc_reason_artist"},
        {"file_too_large", "errori.file_troppo_grande"},
        {"unsupported_file_content", "errori.file_non_foto"},
        {"troppi_lavori", "errori.troppi_lavori"},
    };
    for (const auto& [code, key] : table)
        EXPECT_EQ(vl::fraseDelCodice(QString::fromLatin1(code)), QString::fromLatin1(key)) << code;
    EXPECT_FALSE(vl::fraseDelCodice(QStringLiteral("unknown_code")));
    EXPECT_FALSE(vl::fraseDelCodice(std::nullopt));
}

TEST(FraseErrore, GivesThePhraseOfTheCurrentLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("i18n")));
    QFile file(dir.filePath(QStringLiteral("i18n/it.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"errori": {"rete": "Connessione assente", "scaduta": "Sessione scaduta"}})");
    file.close();
    vl::S::setAssetsFolder(dir.path());
    veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));

    EXPECT_EQ(vl::fraseErrore(unanswered(vl::HttpFailureKind::ConnectionError)), QStringLiteral("Connessione assente"));
    EXPECT_EQ(vl::fraseErrore(answered(401)), QStringLiteral("Sessione scaduta"));
    // A phrase the files lack reads as its key.
    EXPECT_EQ(vl::fraseErrore(answered(500)), QStringLiteral("errori.server"));
}

} // namespace

} // namespace errore_leggibile_test
