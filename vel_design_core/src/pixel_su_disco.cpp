#include "vel_design_core/src/pixel_su_disco.h"

#include <QMutex>
#include <QMutexLocker>

namespace veldc {

namespace {

struct Conteggio {
    QMutex mutex;
    QHash<QString, int> perFile;
};

Conteggio& conteggio()
{
    static Conteggio state;
    return state;
}

} // namespace

PixelSuDisco::PixelSuDisco(QString file, std::optional<int> larghezza, std::optional<int> altezza, bool ricaricabile)
    : m_file(std::move(file))
    , m_larghezza(larghezza)
    , m_altezza(altezza)
    , m_ricaricabile(ricaricabile)
{
    Conteggio& c = conteggio();
    const QMutexLocker lock(&c.mutex);
    ++c.perFile[m_file];
}

PixelSuDisco::~PixelSuDisco()
{
    rilascia(m_file);
}

std::shared_ptr<const PixelSuDisco> PixelSuDisco::nonRicaricabile() const
{
    return std::make_shared<const PixelSuDisco>(m_file, m_larghezza, m_altezza, false);
}

QHash<QString, int> PixelSuDisco::inMemoria()
{
    Conteggio& c = conteggio();
    const QMutexLocker lock(&c.mutex);
    return c.perFile;
}

bool PixelSuDisco::inUso(const QString& file)
{
    Conteggio& c = conteggio();
    const QMutexLocker lock(&c.mutex);
    return c.perFile.contains(file);
}

void PixelSuDisco::rilascia(const QString& file)
{
    Conteggio& c = conteggio();
    const QMutexLocker lock(&c.mutex);
    const auto found = c.perFile.find(file);
    if (found == c.perFile.end())
        return;
    if (*found <= 1)
        c.perFile.erase(found);
    else
        --*found;
}

} // namespace veldc
