// Starting a demo removes the drafts an earlier demo left, and nothing outside the data folder.
#include "vl_studio/core/demo/disegni_della_prova.h"

#include "platform/prefs/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace disegni_della_prova_test {

namespace {

void scrivi(const QString& percorso)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(percorso).path()));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("disegno");
}

} // namespace

TEST(SvuotaDisegniDellaProva, RemovesTheDemoFoldersAndPreferencesOnly)
{
    QTemporaryDir radice;
    const QString ns = vl::namespaceDellaProva();
    scrivi(radice.filePath("progetti/namespaces/" + ns + "/bozza.json"));
    scrivi(radice.filePath("progetti/namespaces/usr.altro/bozza.json"));
    auto preferenze = velplat::Preferences::inMemory();
    preferenze->setInt("bozze::" + ns, 1);
    preferenze->setInt("bozze::usr.altro", 2);

    vl::svuotaDisegniDellaProva(*preferenze, radice.path());

    EXPECT_FALSE(QFileInfo::exists(radice.filePath("progetti/namespaces/" + ns)));
    EXPECT_TRUE(QFileInfo::exists(radice.filePath("progetti/namespaces/usr.altro/bozza.json")));
    EXPECT_EQ(preferenze->keys(), QStringList{"bozze::usr.altro"});
}

TEST(SvuotaDisegniDellaProva, LinksOutOfTheDataFolderAreNotFollowed)
{
    const QString ns = vl::namespaceDellaProva();
    struct Caso {
        const char* nome;
        // The link's place under the data folder, and what it points to under the outside folder.
        QString collegamento;
        QString bersaglio;
        // The file outside that must survive.
        QString fuori;
    };
    const Caso casi[] = {
        {"the demo folder is a link", "progetti/namespaces/" + ns, "altrove", "altrove/tenere.txt"},
        {"the namespaces folder is a link", "progetti/namespaces", "altrove", "altrove/" + ns + "/tenere.txt"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir radice;
        QTemporaryDir esterno;
        scrivi(esterno.filePath(caso.fuori));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(radice.filePath(caso.collegamento)).path()));
        ASSERT_TRUE(QFile::link(esterno.filePath(caso.bersaglio), radice.filePath(caso.collegamento)));
        // A real demo folder beside it still goes.
        scrivi(radice.filePath("vero/namespaces/" + ns + "/bozza.json"));
        auto preferenze = velplat::Preferences::inMemory();

        vl::svuotaDisegniDellaProva(*preferenze, radice.path());

        EXPECT_TRUE(QFileInfo::exists(esterno.filePath(caso.fuori)));
        EXPECT_FALSE(QFileInfo::exists(radice.filePath("vero/namespaces/" + ns)));
    }
}

} // namespace disegni_della_prova_test
