#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include "platform/crypto/secure_random.h"
#include "platform/crypto/sha256.h"
#include "tests/vl_studio/core/media/velblob_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace media_stream_test {

using namespace vl;
using velplat::SecretBytes;
using veltest::waitOrThrow;

namespace {

QList<qsizetype> sizesOf(MediaByteSource& source)
{
    QList<qsizetype> sizes;
    while (auto piece = waitOrThrow(source.next()))
        sizes << piece->size();
    return sizes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FixedSizeChunksTest, RecutsIntoWholeMebibytes)
{
    struct Case {
        QList<qsizetype> input;
        QList<qsizetype> output;
    };
    const Case cases[] = {
        {{700000, 700000}, {1048576, 351424}},
        {{3000000}, {1048576, 1048576, 902848}},
        {{}, {}},
        {{0, 0}, {}},
        {{1048576, 0, 1}, {1048576, 1}},
    };
    for (const Case& c : cases) {
        QList<QByteArray> pieces;
        for (qsizetype size : c.input)
            pieces << veltest::pattern(size, int(size));
        QByteArray joined;
        for (const QByteArray& piece : pieces)
            joined += piece;
        auto chunks = fixedSizeChunks(makeMemoryByteSource(pieces));
        EXPECT_EQ(sizesOf(*chunks), c.output);
        EXPECT_EQ(veltest::drain(*fixedSizeChunks(makeMemoryByteSource(pieces))), joined);
    }
}

TEST(ByteReaderTest, ReadsExactCountsAcrossPiecesAndReportsTheEnd)
{
    auto source = makeMemoryByteSource({"ab", "", "cdef", "g"});
    ByteReader reader(*source);
    EXPECT_EQ(waitOrThrow(reader.exact(3)), QByteArray("abc"));
    EXPECT_FALSE(waitOrThrow(reader.atEnd()));
    EXPECT_EQ(waitOrThrow(reader.exact(4)), QByteArray("defg"));
    EXPECT_TRUE(waitOrThrow(reader.atEnd()));
    try {
        waitOrThrow(reader.exact(1));
        FAIL() << "read past the end";
    } catch (const VelblobException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("TRUNCATED"));
        EXPECT_EQ(error.message(), QStringLiteral("attesi 1 byte, il flusso è finito prima"));
    }
}

// A few megabytes sealed from a file in 1 MiB pieces and opened back from the file: no piece
// handed to the caller is ever larger than one chunk.
TEST(ByteReaderTest, ARunOfEmptyPiecesIsSkippedWhateverItsLength)
{
    // Pieces from memory come back at once, so a reader that nested one call per empty piece
    // would run out of stack long before the end of this run.
    QList<QByteArray> pieces(200000);
    pieces << QByteArray("z");
    for (int i = 0; i < 200000; ++i)
        pieces << QByteArray();
    auto source = makeMemoryByteSource(pieces);
    ByteReader reader(*source);
    EXPECT_FALSE(waitOrThrow(reader.atEnd()));
    EXPECT_EQ(waitOrThrow(reader.exact(1)), QByteArray("z"));
    EXPECT_TRUE(waitOrThrow(reader.atEnd()));
}

TEST(VelblobStreamTest, LargeBlobRoundTripsThroughFilesInBoundedPieces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IoMediaFileSystem fs(velplat::AppFolders(dir.path()));
    const QString plainPath = IoMediaFileSystem::join(dir.path(), QStringLiteral("plain.bin"));
    const QString blobPath = IoMediaFileSystem::join(dir.path(), QStringLiteral("blob.part"));
    const QByteArray plain = veltest::pattern(3 * 1048576 + 12345);
    writeFile(plainPath, plain);
    const SecretBytes cek = velplat::randomSecret(32);

    VelblobWriter writer = VelblobWriter::create(plain.size(), cek, true);
    auto sink = fs.openWrite(blobPath);
    sink->add(writer.headerBytes());
    auto chunks = fixedSizeChunks(fs.openRead(plainPath));
    qint64 index = 0;
    while (auto piece = waitOrThrow(chunks->next())) {
        QByteArray padded = *piece;
        padded.append(QByteArray(writer.chunkPlainLength(index) - padded.size(), '\0'));
        sink->add(waitOrThrow(writer.chunk(padded)));
        waitOrThrow(sink->flush());
        ++index;
    }
    sink->add(writer.finish());
    waitOrThrow(sink->close());
    EXPECT_EQ(index, 4);
    EXPECT_EQ(waitOrThrow(fs.length(blobPath)), 80 + 3 * 1048576 + 65536 + 4 * 16 + 32);

    auto opened = velblobPlaintextStream(fs.openRead(blobPath), cek);
    velplat::Sha256 digest;
    qsizetype largest = 0, total = 0;
    while (auto piece = waitOrThrow(opened->next())) {
        largest = std::max(largest, piece->size());
        total += piece->size();
        digest.update(*piece);
    }
    EXPECT_EQ(total, plain.size());
    EXPECT_LE(largest, 1048576);
    EXPECT_EQ(digest.finish(), velplat::sha256(plain));
}

TEST(IoMediaFileSystemTest, FilesListsAndRanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IoMediaFileSystem fs(velplat::AppFolders(dir.path()));
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("b/c")));
    writeFile(root + QStringLiteral("/b/c/z.bin"), "z");
    writeFile(root + QStringLiteral("/b/a.bin"), "0123456789");
    writeFile(root + QStringLiteral("/top.bin"), "t");

    EXPECT_EQ(IoMediaFileSystem::join(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(IoMediaFileSystem::join(QStringLiteral("/a"), QStringLiteral("b")),
              QStringLiteral("/a") + QDir::separator() + QStringLiteral("b"));
    EXPECT_EQ(waitOrThrow(fs.listFiles(root)), QStringList{root + QStringLiteral("/top.bin")});
    EXPECT_EQ(waitOrThrow(fs.listFilesDeep(root)),
              (QStringList{root + QStringLiteral("/b/a.bin"), root + QStringLiteral("/b/c/z.bin"),
                           root + QStringLiteral("/top.bin")}));
    EXPECT_TRUE(waitOrThrow(fs.listFiles(root + QStringLiteral("/missing"))).isEmpty());
    EXPECT_EQ(veltest::drain(*fs.openRead(root + QStringLiteral("/b/a.bin"), 2, 5)), QByteArray("234"));
    EXPECT_EQ(veltest::drain(*fs.openRead(root + QStringLiteral("/b/a.bin"), 7)), QByteArray("789"));

    waitOrThrow(fs.rename(root + QStringLiteral("/top.bin"), root + QStringLiteral("/b/a.bin")));
    EXPECT_EQ(readAll(root + QStringLiteral("/b/a.bin")), QByteArray("t"));
    EXPECT_FALSE(waitOrThrow(fs.exists(root + QStringLiteral("/top.bin"))));
    waitOrThrow(fs.remove(root + QStringLiteral("/top.bin")));
    waitOrThrow(fs.touch(root + QStringLiteral("/never.bin")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/never.bin")));
    EXPECT_THROW(waitOrThrow(fs.length(root + QStringLiteral("/never.bin"))), velplat::FileError);
    EXPECT_TRUE(waitOrThrow(fs.temporaryDirectory()).startsWith(root));

    auto appended = fs.openWrite(root + QStringLiteral("/b/a.bin"), true);
    appended->add("+");
    waitOrThrow(appended->close());
    EXPECT_EQ(readAll(root + QStringLiteral("/b/a.bin")), QByteArray("t+"));
}

} // namespace media_stream_test
