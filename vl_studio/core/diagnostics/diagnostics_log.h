#pragma once
// The diagnostics ring: the 200 newest error entries kept on the device, sanitised on the way
// in, stored as one JSON list under the device-wide preference "vel_diagnostics_ring" and
// written again after every change. UI thread only.

#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

// Where the ring keeps its list between runs.
class DiagnosticsStore {
public:
    virtual ~DiagnosticsStore() = default;
    virtual std::optional<QString> read() = 0;
    // Hands the text over without waiting for the disk.
    virtual void write(const QString& text) = 0;
};

// The device's preference store (vl::DevicePreferences::instance()), looked up at each call.
class PreferenzeDiagnosticsStore final : public DiagnosticsStore {
public:
    static constexpr const char* kKey = "vel_diagnostics_ring";

    std::optional<QString> read() override;
    void write(const QString& text) override;
};

class DiagnosticsLog final : public QObject {
    Q_OBJECT
public:
    static constexpr int maxEntries = 200;

    explicit DiagnosticsLog(QObject* parent = nullptr);
    ~DiagnosticsLog() override;

    // The process-wide ring.
    static DiagnosticsLog& instance();

    // Sanitises and appends one entry with a new code; drops the oldest beyond 200. Storage
    // is never waited for and its failures never reach the caller.
    DiagnosticEntry record(const QString& area, const QString& kind, const QString& message,
                           const std::optional<QString>& trace = std::nullopt);
    // Oldest first.
    const QList<DiagnosticEntry>& entries() const { return m_entries; }
    QList<DiagnosticEntry> newestFirst() const;
    int count() const { return int(m_entries.size()); }
    void clear();

    // Starts at 0, grows by one at every change.
    int revision() const { return m_revision; }

    // Attaches the store (every later change writes the whole list) and loads what it held in
    // front of this run's entries. Called once by the start-up, after the capture is
    // installed. A store that is unreadable or malformed leaves the ring as it was.
    QCoro::Task<> attachStore(std::shared_ptr<DiagnosticsStore> store = std::make_shared<PreferenzeDiagnosticsStore>());

Q_SIGNALS:
    void revisionChanged(int revision);

private:
    void trim();
    void bump();
    void load();

    QList<DiagnosticEntry> m_entries;
    int m_revision = 0;
    std::shared_ptr<DiagnosticsStore> m_store;
};

} // namespace vl
