#include "vl_studio/core/media/media_cache.h"

#include "platform/files/app_folders.h"
#include "platform/securestore/secure_store.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "tests/support/task_wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace media_cache_test {

using namespace vl;
using veltest::waitOrThrow;

namespace {

struct BancoCache {
    QTemporaryDir radice;
    std::unique_ptr<velplat::SecureStore> scrigno = velplat::makeMemorySecureStore();
    std::shared_ptr<IoMediaFileSystem> fs = std::make_shared<IoMediaFileSystem>(velplat::AppFolders(radice.path()));

    std::unique_ptr<MediaCache> cache(qint64 limite = kLimiteMediaCache)
    {
        return std::make_unique<MediaCache>(fs, SecureMediaKeyStore(*scrigno), radice.filePath("privata"), limite);
    }
};

void metti(MediaCache& cache, const QString& ref, const QByteArray& dati)
{
    waitOrThrow(cache.put(ref, makeMemoryByteSource({dati}), dati.size()));
}

QString percorsoDi(MediaCache& cache, const QString& ref)
{
    return waitOrThrow(cache.directory()) + "/" + waitOrThrow(cache.nomiDellaVoce(ref)).first();
}

void invecchia(const QString& path, int secondiFa)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-secondiFa), QFileDevice::FileModificationTime);
}

} // namespace

TEST(MediaCache, PutAndReadBackWithoutPlaintextOnDisk)
{
    BancoCache banco;
    auto cache = banco.cache();
    const QByteArray casi[] = {QByteArray(), QByteArray("segreto del cliente"), QByteArray(3 * 1048576 + 5, 'q')};
    int n = 0;
    for (const QByteArray& dati : casi) {
        const QString ref = QStringLiteral("blob-%1").arg(n++);
        metti(*cache, ref, dati);
        EXPECT_TRUE(waitOrThrow(cache->contains(ref)));
        EXPECT_EQ(waitOrThrow(cache->readBytes(ref)), dati);
        const QString path = percorsoDi(*cache, ref);
        EXPECT_TRUE(QFileInfo(path).fileName().endsWith(".vb"));
        EXPECT_FALSE(QFileInfo(path).fileName().contains("blob"));
    }
    EXPECT_EQ(QFileInfo(percorsoDi(*cache, "blob-0")).size(), 112);
    QFile file(percorsoDi(*cache, "blob-1"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("segreto"));
}

TEST(MediaCache, WrongLengthKeepsTheOlderEntry)
{
    BancoCache banco;
    auto cache = banco.cache();
    metti(*cache, "r", "vecchio");
    for (qint64 dichiarata : {qint64(3), qint64(50)}) {
        try {
            waitOrThrow(cache->put("r", makeMemoryByteSource({QByteArray("nuovo!!")}), dichiarata));
            ADD_FAILURE() << dichiarata;
        } catch (const MediaClientException& e) {
            EXPECT_EQ(e.kind(), MediaFailureKind::integrity);
        }
        EXPECT_EQ(waitOrThrow(cache->readBytes("r")), "vecchio");
    }
    const QStringList files = QDir(waitOrThrow(cache->directory())).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 1);
}

TEST(MediaCache, MissingEntryIsAMiss)
{
    BancoCache banco;
    auto cache = banco.cache();
    try {
        waitOrThrow(cache->readBytes("assente"));
        FAIL();
    } catch (const MediaClientException& e) {
        EXPECT_EQ(e.kind(), MediaFailureKind::missing);
        EXPECT_EQ(e.code(), "MEDIA_CACHE_MISS");
    }
}

TEST(MediaCache, EvictsOnlySafeEntriesOldestFirst)
{
    BancoCache banco;
    auto cache = banco.cache(250);
    // Four entries of 100 plaintext bytes (228 on disk each), from oldest to newest.
    const QStringList refs{"a", "b", "c", "d"};
    for (const QString& r : refs)
        metti(*cache, r, QByteArray(100, 'x'));
    for (int i = 0; i < refs.size(); ++i)
        invecchia(percorsoDi(*cache, refs[i]), 100 - i * 10);
    EXPECT_TRUE(waitOrThrow(cache->evict()).isEmpty()); // nothing is safe: nothing goes

    // "a" is not safe; "c", "b" and "d" are. Oldest safe first, until under the limit.
    QSet<QString> sicuri;
    for (const char* r : {"b", "c", "d"})
        sicuri.insert(waitOrThrow(cache->nomiDellaVoce(r)).first());
    waitOrThrow(cache->segnaAlSicuro(sicuri));
    const QStringList tolte = waitOrThrow(cache->evict());
    EXPECT_EQ(tolte, (QStringList{percorsoDi(*cache, "b"), percorsoDi(*cache, "c"), percorsoDi(*cache, "d")}));
    EXPECT_TRUE(waitOrThrow(cache->contains("a")));

    // A later read counts as use and moves an entry to the back of the line.
    BancoCache altro;
    auto seconda = altro.cache(250);
    for (const char* r : {"e", "f"})
        metti(*seconda, r, QByteArray(10, 'y'));
    invecchia(percorsoDi(*seconda, "e"), 200);
    invecchia(percorsoDi(*seconda, "f"), 100);
    waitOrThrow(seconda->readBytes("e"));
    QSet<QString> tutti;
    for (const char* r : {"e", "f"})
        tutti.insert(waitOrThrow(seconda->nomiDellaVoce(r)).first());
    waitOrThrow(seconda->segnaAlSicuro(tutti, true));
    EXPECT_EQ(waitOrThrow(seconda->evict()), QStringList{percorsoDi(*seconda, "f")});
}

TEST(MediaCache, SafeMarksFileAndStaleParts)
{
    BancoCache banco;
    auto cache = banco.cache();
    waitOrThrow(cache->segnaAlSicuro({"b.vb", "a.vb"}));
    const QString dir = waitOrThrow(cache->directory());
    QFile marks(dir + "/al_sicuro.json");
    ASSERT_TRUE(marks.open(QIODevice::ReadOnly));
    EXPECT_EQ(marks.readAll(), R"({"v":1,"nomi":["a.vb","b.vb"]})");
    marks.close();
    waitOrThrow(cache->segnaAlSicuro({}, true));
    ASSERT_TRUE(marks.open(QIODevice::ReadOnly));
    EXPECT_EQ(marks.readAll(), R"({"v":1,"nomi":[]})");

    QFile stale(dir + "/resto.vb.part");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    waitOrThrow(cache->evict());
    EXPECT_FALSE(QFile::exists(dir + "/resto.vb.part"));
}

TEST(MediaCache, InheritedKeysStillFindOldEntries)
{
    BancoCache banco;
    auto prima = banco.cache();
    metti(*prima, "r", "dal vecchio telefono");
    const QString vecchia = waitOrThrow(prima->chiaveMadreDaSalvare());

    auto dopo = banco.cache();
    waitOrThrow(dopo->installaChiaveMadre(QString::fromLatin1(QByteArray(32, 'n').toBase64())));
    EXPECT_FALSE(waitOrThrow(dopo->contains("r")));
    waitOrThrow(dopo->aggiungiChiaviEreditate({vecchia, "", QString::fromLatin1(QByteArray(32, 'n').toBase64())}));
    EXPECT_EQ(waitOrThrow(dopo->chiaviEreditate()), QStringList{vecchia});
    EXPECT_TRUE(waitOrThrow(dopo->contains("r")));
    EXPECT_EQ(waitOrThrow(dopo->readBytes("r")), "dal vecchio telefono");
    waitOrThrow(dopo->remove("r"));
    EXPECT_FALSE(waitOrThrow(dopo->contains("r")));
}

TEST(MediaCache, SharedCopyIsPrivateWrittenOnceAndReleased)
{
    BancoCache banco;
    auto cache = banco.cache();
    metti(*cache, "r", "pdf in chiaro");
    const QString path = waitOrThrow(cache->materializeShared("r", ".pdf"));
    EXPECT_TRUE(path.startsWith(banco.radice.filePath("privata")));
    EXPECT_TRUE(path.endsWith(".plain.pdf"));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & (QFileDevice::ExeOther | QFileDevice::ReadOther),
              0);
    invecchia(path, 500);
    const QDateTime scritta = QFileInfo(path).lastModified();
    EXPECT_EQ(waitOrThrow(cache->materializeShared("r", ".pdf")), path);
    EXPECT_EQ(QFileInfo(path).lastModified(), scritta);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "pdf in chiaro");
    file.close();
    waitOrThrow(cache->releaseShared(path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace media_cache_test
