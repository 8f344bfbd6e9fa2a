#pragma once
// Links opened with the program's URL scheme ("vlstudio://oauth-callback?code=..&state=..").
// The first link comes from the command line; later ones come from a second start of the
// program, which hands its link to the running instance over a per-user local socket and
// exits. A link may carry sign-in codes: only its scheme and host ever reach a log line.

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"
#include "plugins/plugin_support/event_stream.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace velplugins {

inline constexpr char kAppLinksPluginName[] = "AppLinksPlugin";

// The program's URL scheme, compared without case.
inline constexpr char kAppLinkScheme[] = "vlstudio";
// Longest link accepted, in UTF-8 bytes.
inline constexpr qsizetype kMaxAppLinkBytes = 8 * 1024;

struct AppLinksOptions {
    // The command line without the program path.
    QStringList arguments;
    // The local server the running instance listens on; empty: defaultServerName().
    QString serverName;
};

class AppLinksPlugin final : public QObject {
    Q_OBJECT
public:
    AppLinksPlugin(quadro::PluginRegistrar* registrar, AppLinksOptions options);
    ~AppLinksPlugin() override;

    // "vl_studio-<uid>": one running instance per user.
    static QString defaultServerName();

    // Whether `link` is a link of ours: scheme "vlstudio" and at most kMaxAppLinkBytes.
    static bool isAcceptableLink(const QString& link);

    // The first argument in the "vlstudio:" scheme, if it is acceptable; null otherwise.
    static QString linkFromArguments(const QStringList& arguments);

    // Called by the host before it creates its window, with QCoreApplication::arguments()
    // (the program path first). When they hold an acceptable link and an instance of the same
    // user listens on `serverName`, sends it the link and returns true: the host then exits.
    static bool handOverToRunningInstance(const QStringList& arguments, const QString& serverName = defaultServerName());

    // Whether this instance listens for links of later starts.
    bool isListening() const;

private:
    void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result);
    void startServer(const QString& name);
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void deliver(const QString& link);

    quadro::MethodChannel m_channel;
    EventStream m_events;
    QString m_initialLink;
    QString m_latestLink;
    QPointer<QLocalServer> m_server;
};

// Binds "vl_studio/app_links" and "vl_studio/app_links/events" with the program's command
// line and the default server; a second call on the same registrar does nothing.
void registerAppLinksPlugin(quadro::PluginRegistrar* registrar);

// The same with the given command line and server name (tests).
void registerAppLinksPlugin(quadro::PluginRegistrar* registrar, AppLinksOptions options);

} // namespace velplugins
