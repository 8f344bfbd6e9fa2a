#include "vl_studio/core/diagnostics/diagnostics_sanitizer.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace diagnostics_sanitizer_test {

namespace {

struct Case {
    const char* name;
    QString input;
    QString expected;
};

TEST(SanitizeDiagnosticMessage, MasksEveryKindOfPersonalDataAndSecret)
{
    const Case cases[] = {
        {"white space", QStringLiteral("  a \n\t b  "), QStringLiteral("a b")},
        {"empty", QStringLiteral(" \n "), QString()},
        {"address with an id in the path and a query, then a comma",
         QStringLiteral("GET https://api.example.com/v1/clients/0123456789abcdef0123/notes?page=2&email=x, retry"),
         QStringLiteral("GET https://api.example.com/v1/clients/[token]/notes?[parametri], retry")},
        {"port and user information dropped", QStringLiteral("see http://user:pw@host.test:8443/a#frag."),
         QStringLiteral("see http://host.test/a?[parametri].")},
        {"segment of 15 stays", QStringLiteral("https://h.test/abcdefghij12345"),
         QStringLiteral("https://h.test/abcdefghij12345")},
        {"segment of 16 letters and digits", QStringLiteral("https://h.test/abcdefghij123456"),
         QStringLiteral("https://h.test/[token]")},
        {"segment of 16 with =", QStringLiteral("https://h.test/abcdefgh=ij12345"),
         QStringLiteral("https://h.test/abcdefgh=ij12345")},
        {"segment of 16 with @", QStringLiteral("https://h.test/abcdefgh@ij12345"),
         QStringLiteral("https://h.test/abcdefgh@ij12345")},
        {"no host", QStringLiteral("open file:///etc/passwd now"), QStringLiteral("open [indirizzo] now")},
        {"web token", QStringLiteral("jwt eyJhbGciOi.eyJzdWIiOiIx.c2lnbmF0dXJl end"),
         QStringLiteral("jwt [token] end")},
        {"authorisation header", QStringLiteral("Authorization: Bearer abcDEF123456789xyz"),
         QStringLiteral("Authorization: [token]")},
        {"basic value", QStringLiteral("sent basic dXNlcjpwYXNzd29yZA== twice"), QStringLiteral("sent [token] twice")},
        {"password assignment keeps the name's case", QStringLiteral("login failed PassWord=hunter2!"),
         QStringLiteral("login failed PassWord=[token]")},
        {"api key with colon", QStringLiteral("api_key: 'sk_live_1'"), QStringLiteral("api_key=[token]'")},
        {"quoted json credential", QStringLiteral(R"({"refresh_token":"r1.r2.r3","x":1})"),
         QStringLiteral(R"({"refresh_token=[token]","x":1})")},
        {"token value", QStringLiteral("token=abc;next"), QStringLiteral("token=[token];next")},
        {"e-mail", QStringLiteral("no account for mario.rossi+vel@example.co.uk here"),
         QStringLiteral("no account for [email] here")},
        {"long hex run", QStringLiteral("id 0123456789abcdefABCDEF01 done"), QStringLiteral("id [token] done")},
        {"short hex stays", QStringLiteral("id deadbeef done"), QStringLiteral("id deadbeef done")},
        {"phone number", QStringLiteral("call +39 333 123 4567 now"), QStringLiteral("call [telefono] now")},
        {"date reads as a phone number", QStringLiteral("on 2024-05-01 ok"), QStringLiteral("on [telefono] ok")},
        {"time stays", QStringLiteral("at 12:30:45 ok"), QStringLiteral("at 12:30:45 ok")},
        {"seven digits", QStringLiteral("receipt 1234567 lost"), QStringLiteral("receipt [numero] lost")},
        {"five digits stay", QStringLiteral("cap 20121 ok"), QStringLiteral("cap 20121 ok")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::sanitizeDiagnosticMessage(c.input), c.expected);
    }
}

TEST(SanitizeDiagnosticMessage, CutsLongMessagesAfterMasking)
{
    const QString longText = QString(300, QLatin1Char('x'));
    const QString out = vl::sanitizeDiagnosticMessage(longText);
    EXPECT_EQ(out, QString(240, QLatin1Char('x')) + QStringLiteral("…"));
    // 240 characters exactly stay whole.
    EXPECT_EQ(vl::sanitizeDiagnosticMessage(QString(240, QLatin1Char('y'))), QString(240, QLatin1Char('y')));
}

TEST(SanitizeDiagnosticKind, KeepsTypeNamesAndDropsTheRest)
{
    const Case cases[] = {
        {"empty", QString(), QStringLiteral("Error")},
        {"only dropped characters", QStringLiteral("::\n"), QStringLiteral("Error")},
        {"generic type", QStringLiteral("Map<String, int>"), QStringLiteral("Map<String, int>")},
        {"dotted", QStringLiteral("vl.HttpFailure"), QStringLiteral("vl.HttpFailure")},
        {"odd characters", QStringLiteral(" Bad\"Kind';{x} "), QStringLiteral("BadKindx")},
        {"long", QString(70, QLatin1Char('K')), QString(60, QLatin1Char('K'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::sanitizeDiagnosticKind(c.input), c.expected);
    }
}

TEST(NormalizeDiagnosticArea, TakesTheFirstSegment)
{
    const Case cases[] = {
        {"empty", QString(), QStringLiteral("app")},
        {"root", QStringLiteral("/"), QStringLiteral("home")},
        {"capital letter", QStringLiteral("/Agenda/oggi?x=1"), QStringLiteral("agenda")},
        {"query on the segment", QStringLiteral("/channels?canale=cloud"), QStringLiteral("channelscanalecloud")},
        {"nothing allowed", QStringLiteral("/###"), QStringLiteral("app")},
        {"long", QStringLiteral("/") + QString(40, QLatin1Char('a')), QString(32, QLatin1Char('a'))},
        {"kept characters", QStringLiteral("  /design_lab-2/x "), QStringLiteral("design_lab-2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::normalizeDiagnosticArea(c.input), c.expected);
    }
}

TEST(NewDiagnosticCode, UsesCrockfordBase32InTwoGroups)
{
    static const QRegularExpression form(QStringLiteral("^VL-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$"));
    QSet<QString> seen;
    QSet<QChar> characters;
    for (int i = 0; i < 500; ++i) {
        const QString code = vl::newDiagnosticCode();
        ASSERT_EQ(code.size(), 12);
        ASSERT_TRUE(form.match(code).hasMatch()) << code.toStdString();
        seen.insert(code);
        for (const QChar c : code.mid(3))
            characters.insert(c);
    }
    EXPECT_EQ(seen.size(), 500);
    for (const QChar banned : {QLatin1Char('I'), QLatin1Char('L'), QLatin1Char('O'), QLatin1Char('U')})
        EXPECT_FALSE(characters.contains(banned));
    // 4000 draws over 32 characters reach the whole alphabet.
    EXPECT_EQ(characters.size(), 33); // the 32 characters and "-"
}

} // namespace

} // namespace diagnostics_sanitizer_test
