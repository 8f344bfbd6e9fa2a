// The yardstick of the start-up benchmark: an empty Qt Widgets window of the bundle's size,
// which reports when it is on the screen the way the bundle does ("[startup] window shown").

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_reported)
            return;
        m_reported = true;
        // On the turn after the paint, as the bundle's mark: the frame has then been flushed.
        QTimer::singleShot(0, this, [] {
            std::fprintf(stderr, "[startup] window shown %lld us\n", monotonicMicros());
            std::fflush(stderr);
        });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return application.exec();
}
