// Starts the bundle and a bare Qt Widgets window in turns, each under a fresh Xvfb and with a
// fresh profile (demo terms accepted, so the bundle opens on the demo overview), and prints
// the medians from start to each reported moment, with the ratios to the bare window's.
//
//     bench_startup [runs]          (10 starts of each by default)
//     taskset -c 0,1 bench_startup  (the children inherit the CPU set)
//
// Times come from the programs' "[startup] <moment> <microseconds> us" lines (the monotonic
// clock, shared with this process), measured from just before the process is started.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int kDefaultRuns = 10;
constexpr int kStartTimeoutMs = 30000;
const QByteArray kWindowShown("window shown");
const QByteArray kOverviewFigures("overview figures");

long long monotonicMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int coresAllowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return QThread::idealThreadCount();
    return CPU_COUNT(&set);
}

// An X server of its own for one start, on a display number nobody holds.
class FreshXServer {
public:
    bool start()
    {
        for (int number = 90 + int(getpid() % 50); number < 400; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                                    QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted())
                return false;
            // Ready once its socket is there (or it gave up on a display taken meanwhile).
            for (int waited = 0; waited < 5000 && m_server.state() == QProcess::Running; waited += 5) {
                if (QFileInfo::exists(socket)) {
                    m_display = QStringLiteral(":%1").arg(number);
                    return true;
                }
                QThread::msleep(5);
            }
            stop();
        }
        return false;
    }

    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
    }

    ~FreshXServer() { stop(); }

    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// A home with nothing in it but the device preferences with the demo's terms accepted.
bool prepareProfile(const QTemporaryDir& dir, QProcessEnvironment& environment)
{
    const QString home = dir.filePath(QStringLiteral("home"));
    const std::pair<const char*, QString> folders[] = {
        {"HOME", home},
        {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
        {"XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime"))},
    };
    for (const auto& [name, path] : folders) {
        if (!QDir().mkpath(path))
            return false;
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(name), path);
    }
    const QString data = home + QStringLiteral("/.local/share/Velarion Studio");
    QDir().mkpath(data);
    QFile preferences(data + QStringLiteral("/preferences.json"));
    if (!preferences.open(QIODevice::WriteOnly))
        return false;
    return preferences.write("{\"prova_termini_accettati\": true}\n") > 0;
}

// One start: the moments the program reported, in milliseconds from the start.
std::optional<std::map<QByteArray, double>> timeOneStart(const QString& program, const std::vector<QByteArray>& awaited)
{
    FreshXServer server;
    if (!server.start()) {
        std::fprintf(stderr, "[bench] Xvfb did not start\n");
        return std::nullopt;
    }
    QTemporaryDir profile;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!profile.isValid() || !prepareProfile(profile, environment)) {
        std::fprintf(stderr, "[bench] the profile could not be prepared\n");
        return std::nullopt;
    }
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("VEL_STARTUP_MARKS"), QStringLiteral("1"));
    // No desktop session: no session bus, no Wayland.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    static const QRegularExpression markLine(QStringLiteral("^\\[startup\\] (.+) (\\d+) us$"));
    std::map<QByteArray, double> moments;
    QByteArray pending;
    const long long started = monotonicMicros();
    process.start(program, {});
    const auto allSeen = [&] {
        return std::all_of(awaited.begin(), awaited.end(), [&](const QByteArray& m) { return moments.count(m) > 0; });
    };
    while (!allSeen() && monotonicMicros() - started < kStartTimeoutMs * 1000LL) {
        if (process.state() == QProcess::NotRunning)
            break;
        process.waitForReadyRead(100);
        pending += process.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QRegularExpressionMatch match = markLine.match(line);
            if (match.hasMatch())
                moments[match.captured(1).toUtf8()] = (match.captured(2).toLongLong() - started) / 1000.0;
        }
    }
    process.kill();
    process.waitForFinished();
    if (!allSeen()) {
        std::fprintf(stderr, "[bench] %s did not report every moment in time\n", qPrintable(program));
        return std::nullopt;
    }
    return moments;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultRuns;
    const QString bundle = QStringLiteral(VEL_BENCH_BUNDLE_PROGRAM);
    const QString bare = QStringLiteral(VEL_BENCH_BARE_PROGRAM);

    std::map<QByteArray, std::vector<double>> bundleTimes;
    std::vector<double> bareTimes;
    for (int run = 0; run < runs; ++run) {
        // Turns alternate which program goes first, so neither always starts on a warmer cache.
        for (int turn = 0; turn < 2; ++turn) {
            const bool bundleTurn = (run + turn) % 2 == 0;
            if (bundleTurn) {
                const auto moments = timeOneStart(bundle, {kWindowShown, kOverviewFigures});
                if (!moments)
                    return 1;
                for (const auto& [moment, ms] : *moments)
                    bundleTimes[moment].push_back(ms);
            } else {
                const auto moments = timeOneStart(bare, {kWindowShown});
                if (!moments)
                    return 1;
                bareTimes.push_back(moments->at(kWindowShown));
            }
        }
    }

    const double bareShown = median(bareTimes);
    std::printf("cores: %d, starts: %d of each, fresh Xvfb per start\n", coresAllowed(), runs);
    std::printf("bare window  %-28s median %7.1f ms\n", kWindowShown.constData(), bareShown);
    for (const auto& [moment, times] : bundleTimes) {
        const double m = median(times);
        std::printf("bundle       %-28s median %7.1f ms  (%.2fx the bare window)\n", moment.constData(), m,
                    m / bareShown);
    }
    return 0;
}
