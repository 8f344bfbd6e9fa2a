#include "vl_studio/core/auth/password_forte.h"

#include <gtest/gtest.h>

namespace password_forte_test {

namespace {

using vl::MancaPassword;

struct Caso {
    const char* nome;
    QString password;
    QList<MancaPassword> manca;
};

TEST(PasswordForte, ListsWhatIsMissingInOrder)
{
    const Caso casi[] = {
        {"empty", QString(), {MancaPassword::lunghezza, MancaPassword::maiuscola, MancaPassword::numero, MancaPassword::simbolo}},
        {"seven with everything", QStringLiteral("Ab1!xyz"), {MancaPassword::lunghezza}},
        {"lower case with digit and bang", QStringLiteral("abcdefg1!"), {MancaPassword::maiuscola}},
        {"strong", QStringLiteral("Abcdefg1!"), {}},
        {"capital with diacritic", QStringLiteral("\u00C9bcdefg1!"), {}},
        {"arabic-indic digit", QStringLiteral("Abcdefg\u0663!"), {}},
        {"blank is no symbol", QStringLiteral("Abcdefg1 "), {MancaPassword::simbolo}},
        {"emoji is a symbol and one character", QStringLiteral("Abcdef1\U0001F600"), {}},
        {"emoji counts once towards length", QStringLiteral("Abcde1\U0001F600"), {MancaPassword::lunghezza}},
        {"two missing", QStringLiteral("abcdefgh"), {MancaPassword::maiuscola, MancaPassword::numero, MancaPassword::simbolo}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(vl::cosaMancaPassword(caso.password), caso.manca);
        EXPECT_EQ(vl::passwordForte(caso.password), caso.manca.isEmpty());
    }
}

TEST(PasswordForte, HintNamesTheRuleWhatIsMissingOrThatItIsStrong)
{
    // Without a loaded text table a lookup gives the key back, so the keys show through.
    EXPECT_EQ(vl::testoPassword(QString()), QStringLiteral("iscrizione.password_regola"));
    EXPECT_EQ(vl::testoPassword(QStringLiteral("Abcdefg1!")), QStringLiteral("iscrizione.password_forte_ok"));
    EXPECT_EQ(vl::testoPassword(QStringLiteral("abcdefg1!")), QStringLiteral("iscrizione.password_manca"));
}

} // namespace

} // namespace password_forte_test
