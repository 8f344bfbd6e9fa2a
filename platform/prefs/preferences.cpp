#include "platform/prefs/preferences.h"

#include "platform/files/atomic_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <limits>
#include <mutex>

namespace velplat {

using Json = nlohmann::ordered_json;

// Saves on one worker thread, so writes run in the order they were asked for; each takes the
// newest state, so a burst of changes queued behind one write costs one more write.
struct Preferences::Writer {
    QThreadPool pool;
    std::mutex mutex;
    Json latest;
    bool queued = false;
    std::optional<QFuture<std::exception_ptr>> last;
};

namespace {

std::string toStd(const QString& text)
{
    return text.toStdString();
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The file's content, or nothing when it is missing or cannot be read.
std::optional<QByteArray> readQuietly(const QString& path)
{
    try {
        return readFileIfExists(path);
    } catch (const FileError& error) {
        qWarning().noquote() << "[prefs]" << error.what();
        return std::nullopt;
    }
}

std::optional<Json> parseObject(const std::optional<QByteArray>& bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    Json value = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

// Moves a damaged `file` to path + ".corrupt", replacing an older one.
void keepAside(const QString& file, const QString& path)
{
    const QString aside = path + QStringLiteral(".corrupt");
    QFile::remove(aside);
    if (!QFile::rename(file, aside))
        qWarning().noquote() << "[prefs] could not move" << file << "aside to" << aside;
}

} // namespace

Preferences::Preferences(QString path)
    : m_path(std::move(path))
{
    if (!m_path.isEmpty()) {
        m_writer = std::make_unique<Writer>();
        m_writer->pool.setMaxThreadCount(1);
    }
}

Preferences::~Preferences()
{
    if (m_writer)
        m_writer->pool.waitForDone();
}

std::unique_ptr<Preferences> Preferences::open(const QString& path)
{
    Q_ASSERT(!path.isEmpty());
    std::unique_ptr<Preferences> preferences(new Preferences(path));
    preferences->load();
    return preferences;
}

std::unique_ptr<Preferences> Preferences::inMemory()
{
    return std::unique_ptr<Preferences>(new Preferences(QString()));
}

void Preferences::load()
{
    if (std::optional<Json> values = parseObject(readQuietly(m_path))) {
        m_values = std::move(*values);
        return;
    }
    const QString backup = backupPathFor(m_path);
    const bool filePresent = QFileInfo::exists(m_path);
    const bool backupPresent = QFileInfo::exists(backup);
    if (!filePresent && !backupPresent)
        return;

    if (std::optional<Json> values = parseObject(readQuietly(backup))) {
        qWarning().noquote() << "[prefs]" << m_path << (filePresent ? "is damaged" : "is missing")
                             << "- restored from its backup";
        m_values = std::move(*values);
        // The damaged file goes aside so the next save cannot turn it into the backup.
        if (filePresent)
            keepAside(m_path, m_path);
        save();
        return;
    }

    qWarning().noquote() << "[prefs]" << m_path << "and its backup are unusable - starting empty, kept as .corrupt";
    keepAside(filePresent ? m_path : backup, m_path);
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    const auto it = m_values.find(toStd(key));
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return fromStd(it->get_ref<const std::string&>());
}

std::optional<bool> Preferences::getBool(const QString& key) const
{
    const auto it = m_values.find(toStd(key));
    if (it == m_values.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<qint64> Preferences::getInt(const QString& key) const
{
    const auto it = m_values.find(toStd(key));
    if (it == m_values.end())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value);
    }
    if (it->is_number_integer())
        return it->get<qint64>();
    return std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString& key) const
{
    const auto it = m_values.find(toStd(key));
    if (it == m_values.end() || !it->is_number_float())
        return std::nullopt;
    return it->get<double>();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    const auto it = m_values.find(toStd(key));
    if (it == m_values.end() || !it->is_array())
        return std::nullopt;
    QStringList list;
    list.reserve(qsizetype(it->size()));
    for (const Json& item : *it) {
        if (!item.is_string())
            return std::nullopt;
        list.append(fromStd(item.get_ref<const std::string&>()));
    }
    return list;
}

bool Preferences::contains(const QString& key) const
{
    return m_values.contains(toStd(key));
}

QStringList Preferences::keys() const
{
    QStringList keys;
    keys.reserve(qsizetype(m_values.size()));
    for (const auto& item : m_values.items())
        keys.append(fromStd(item.key()));
    return keys;
}

void Preferences::setString(const QString& key, const QString& value)
{
    set(key, toStd(value));
}

void Preferences::setBool(const QString& key, bool value)
{
    set(key, value);
}

void Preferences::setInt(const QString& key, qint64 value)
{
    set(key, std::int64_t(value));
}

void Preferences::setDouble(const QString& key, double value)
{
    set(key, value);
}

void Preferences::setStringList(const QString& key, const QStringList& value)
{
    Json list = Json::array();
    for (const QString& item : value)
        list.push_back(toStd(item));
    set(key, std::move(list));
}

void Preferences::set(const QString& key, Json value)
{
    Json& slot = m_values[toStd(key)];
    if (slot == value && slot.type() == value.type())
        return;
    slot = std::move(value);
    save();
    Q_EMIT changed(key);
}

void Preferences::remove(const QString& key)
{
    if (m_values.erase(toStd(key)) == 0)
        return;
    save();
    Q_EMIT changed(key);
}

void Preferences::clear()
{
    if (m_values.empty())
        return;
    const QStringList removed = keys();
    m_values = Json::object();
    save();
    for (const QString& key : removed)
        Q_EMIT changed(key);
}

void Preferences::save()
{
    if (!m_writer)
        return;
    {
        const std::lock_guard lock(m_writer->mutex);
        m_writer->latest = m_values;
        if (m_writer->queued)
            return;
        m_writer->queued = true;
    }
    Writer* writer = m_writer.get();
    const QString path = m_path;
    // The writer outlives every job: the destructor waits for the pool.
    m_writer->last = QtConcurrent::run(&writer->pool, [writer, path]() -> std::exception_ptr {
        Json snapshot;
        {
            const std::lock_guard lock(writer->mutex);
            snapshot = std::move(writer->latest);
            writer->queued = false;
        }
        try {
            writeFileAtomically(path, QByteArray::fromStdString(snapshot.dump(2)), {.keepBackup = true});
            return nullptr;
        } catch (const FileError& error) {
            qWarning().noquote() << "[prefs] could not save:" << error.what();
            return std::current_exception();
        }
    });
}

QCoro::Task<> Preferences::flush()
{
    if (!m_writer || !m_writer->last)
        co_return;
    // The last job asked for takes the newest state, so waiting for it covers every change so far.
    QFuture<std::exception_ptr> pending = *m_writer->last;
    const std::exception_ptr error = co_await pending;
    if (error)
        std::rethrow_exception(error);
}

} // namespace velplat

#include "moc_preferences.cpp"
