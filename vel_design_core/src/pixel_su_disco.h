#pragma once
// The reference an image element keeps to its pixels in the project bundle while the decoded
// image is not in memory, and the process-wide count of live references per file that the
// bundle's garbage collector reads: a file is kept while any live reference names it.
//
// Every object counts once, from construction to destruction; copies of an element share
// one object through its shared pointer, so only distinct objects count. The count is
// guarded by a lock, so a reference may die on any thread.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace veldc {

class PixelSuDisco {
public:
    PixelSuDisco(QString file, std::optional<int> larghezza, std::optional<int> altezza, bool ricaricabile = false);
    ~PixelSuDisco();

    PixelSuDisco(const PixelSuDisco&) = delete;
    PixelSuDisco& operator=(const PixelSuDisco&) = delete;

    const QString& file() const { return m_file; }
    std::optional<int> larghezza() const { return m_larghezza; }
    std::optional<int> altezza() const { return m_altezza; }
    // The memory budget evicted these pixels itself and may load them back.
    bool ricaricabile() const { return m_ricaricabile; }

    // A new reference to the same file and size that may not be reloaded.
    std::shared_ptr<const PixelSuDisco> nonRicaricabile() const;

    // Live references per file path; a path is present only while its count is 1 or more.
    static QHash<QString, int> inMemoria();
    // Whether a live reference names the path (what the bundle collector asks).
    static bool inUso(const QString& file);

    // Drops one reference to `file`: the count goes down by one and the path goes when it
    // reaches 0; a path not in the map is left absent. Run by the destructor.
    static void rilascia(const QString& file);

private:
    QString m_file;
    std::optional<int> m_larghezza;
    std::optional<int> m_altezza;
    bool m_ricaricabile;
};

} // namespace veldc
