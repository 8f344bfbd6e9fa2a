#include "vl_studio/core/diagnostics/diagnostics_log.h"

#include "vl_studio/core/diagnostics/diagnostics_sanitizer.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace vl {

std::optional<QString> PreferenzeDiagnosticsStore::read()
{
    return DevicePreferences::instance().getString(QString::fromLatin1(kKey));
}

void PreferenzeDiagnosticsStore::write(const QString& text)
{
    DevicePreferences::instance().setString(QString::fromLatin1(kKey), text);
}

DiagnosticsLog::DiagnosticsLog(QObject* parent)
    : QObject(parent)
{
}

DiagnosticsLog::~DiagnosticsLog() = default;

DiagnosticsLog& DiagnosticsLog::instance()
{
    static DiagnosticsLog log;
    return log;
}

DiagnosticEntry DiagnosticsLog::record(const QString& area, const QString& kind, const QString& message,
                                       const std::optional<QString>& trace)
{
    DiagnosticEntry entry(QDateTime::currentDateTimeUtc(), normalizeDiagnosticArea(area),
                          sanitizeDiagnosticKind(kind), sanitizeDiagnosticMessage(message),
                          newDiagnosticCode(), trace);
    m_entries.append(entry);
    trim();
    bump();
    return entry;
}

QList<DiagnosticEntry> DiagnosticsLog::newestFirst() const
{
    QList<DiagnosticEntry> list = m_entries;
    std::reverse(list.begin(), list.end());
    return list;
}

void DiagnosticsLog::clear()
{
    m_entries.clear();
    bump();
}

QCoro::Task<> DiagnosticsLog::attachStore(std::shared_ptr<DiagnosticsStore> store)
{
    m_store = std::move(store);
    load();
    co_return;
}

void DiagnosticsLog::trim()
{
    if (m_entries.size() > maxEntries)
        m_entries.remove(0, m_entries.size() - maxEntries);
}

void DiagnosticsLog::bump()
{
    ++m_revision;
    if (m_store) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const DiagnosticEntry& entry : std::as_const(m_entries))
            list.push_back(entry.toJson());
        try {
            m_store->write(QString::fromStdString(list.dump()));
        } catch (...) {
            // The ring keeps working in memory; the next change writes again.
            qWarning().noquote() << "[diagnostica] ring not stored:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }
    Q_EMIT revisionChanged(m_revision);
}

void DiagnosticsLog::load()
{
    QList<DiagnosticEntry> loaded;
    try {
        const std::optional<QString> text = m_store->read();
        if (!text || text->isEmpty())
            return;
        const auto list = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
        if (!list.is_array())
            return;
        for (const auto& element : list) {
            if (!element.is_object())
                continue;
            if (std::optional<DiagnosticEntry> entry = DiagnosticEntry::fromJson(element))
                loaded.append(std::move(*entry));
        }
    } catch (...) {
        return;
    }
    if (loaded.isEmpty())
        return;
    // What this run recorded before the load is newer than anything stored.
    m_entries = loaded + m_entries;
    trim();
    // Not written now: the merged list is stored at the next change.
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

} // namespace vl

#include "moc_diagnostics_log.cpp"
