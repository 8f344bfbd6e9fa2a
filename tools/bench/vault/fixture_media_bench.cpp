#include "fixture_media_bench.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

std::unique_ptr<FixtureMediaBench>& fixture()
{
    static std::unique_ptr<FixtureMediaBench> f;
    return f;
}

// xorshift64*: fast enough to fill a gigabyte in well under a second, and incompressible.
class Casuale {
public:
    explicit Casuale(quint64 seme)
        : m_stato(seme ? seme : 0x9E3779B97F4A7C15ull)
    {
    }
    quint64 prossimo()
    {
        m_stato ^= m_stato >> 12;
        m_stato ^= m_stato << 25;
        m_stato ^= m_stato >> 27;
        return m_stato * 0x2545F4914F6CDD1Dull;
    }

private:
    quint64 m_stato;
};

// Runs a program with an argument list (never a shell) and answers its standard output.
QByteArray esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed: %2")
                                         .arg(programma, QString::fromLocal8Bit(processo.readAllStandardError()))
                                         .toStdString());
    return processo.readAllStandardOutput();
}

} // namespace

FixtureMediaBench& FixtureMediaBench::istanza()
{
    if (!fixture())
        fixture().reset(new FixtureMediaBench());
    return *fixture();
}

void FixtureMediaBench::butta()
{
    fixture().reset();
}

FixtureMediaBench::FixtureMediaBench()
    : m_dir(QDir::tempPath() + QStringLiteral("/vel-bench-vault-XXXXXX"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("the fixture folder cannot be made: " + m_dir.errorString().toStdString());
    scriviMedia();
}

void FixtureMediaBench::scriviMedia()
{
    const QDir media(cartellaUscita(QStringLiteral("media")));
    Casuale casuale(0xC0FFEE1234567ull);
    QByteArray pezzo(kByteFile, Qt::Uninitialized);
    for (int i = 0; i < kNumeroFile; ++i) {
        auto* parole = reinterpret_cast<quint64*>(pezzo.data());
        for (qint64 p = 0; p < kByteFile / qint64(sizeof(quint64)); ++p)
            parole[p] = casuale.prossimo();
        const QString percorso = media.filePath(QStringLiteral("m%1.bin").arg(i, 4, 10, QLatin1Char('0')));
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly) || file.write(pezzo) != pezzo.size())
            throw std::runtime_error("a fixture file cannot be written: " + percorso.toStdString());
        m_file.append(percorso);
    }
}

const QString& FixtureMediaBench::destinatarioAge()
{
    if (m_destinatario.isEmpty()) {
        const QString chiave = QDir(cartella()).filePath(QStringLiteral("age-key.txt"));
        esegui(QStringLiteral("age-keygen"), {QStringLiteral("-o"), chiave});
        m_destinatario = QString::fromLatin1(esegui(QStringLiteral("age-keygen"), {QStringLiteral("-y"), chiave})).trimmed();
        if (!m_destinatario.startsWith(QStringLiteral("age1")))
            throw std::runtime_error("age-keygen gave no recipient");
    }
    return m_destinatario;
}

QString FixtureMediaBench::cartellaUscita(const QString& nome) const
{
    QDir dir(cartella());
    const QString percorso = dir.filePath(nome);
    QDir(percorso).removeRecursively();
    if (!dir.mkpath(nome))
        throw std::runtime_error("a fixture subfolder cannot be made: " + percorso.toStdString());
    return percorso;
}
