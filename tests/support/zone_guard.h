#pragma once
// Runs a test in a fixed local time zone and puts the machine's back afterwards.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace veltest {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        set(zone);
    }
    ~ZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

    static void set(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    bool m_had;
    QByteArray m_previous;
};

} // namespace veltest
