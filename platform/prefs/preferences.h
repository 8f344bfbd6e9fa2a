#pragma once
// The application's preferences: a flat key-value store kept as one JSON object file.
//
// Values are strings, booleans, 64-bit integers, doubles and string lists. The file is read
// once at open; reads come from memory; a setter updates memory at once and asks a serial
// worker to save, which writes the latest state atomically with a ".bak" of the previous one.
// Saves never overtake each other and bursts of setters coalesce into few writes. The
// destructor waits for the save in flight, so a change made just before exit is kept.
//
// Use from one thread (the UI thread).

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velplat {

class Preferences : public QObject {
    Q_OBJECT

public:
    // Loads `path` (typically AppFolders::dataDir() + "/preferences.json"). A missing file
    // starts empty. A file that is unreadable, empty or not a JSON object is replaced by its
    // ".bak" when that one is good (the bad file is kept as path + ".corrupt"); when both are
    // bad it starts empty and keeps the bad file as ".corrupt". Never throws for bad content.
    static std::unique_ptr<Preferences> open(const QString& path);
    // The same store without a file, for tests.
    static std::unique_ptr<Preferences> inMemory();

    ~Preferences() override;

    // The file, or empty for the in-memory store.
    QString path() const { return m_path; }

    // Each getter gives nothing when the key is missing or holds another type.
    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    bool contains(const QString& key) const;
    // In the order the keys were first set.
    QStringList keys() const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    void clear();

    // Completes when every change made before the call is on disk; throws FileError when the
    // last save failed.
    QCoro::Task<> flush();

Q_SIGNALS:
    // A key was set to a different value or removed.
    void changed(const QString& key);

private:
    struct Writer;

    explicit Preferences(QString path);
    void load();
    void set(const QString& key, nlohmann::ordered_json value);
    void save();

    QString m_path;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    std::unique_ptr<Writer> m_writer;
};

} // namespace velplat
