#include "plugins/app_links/app_links_plugin.h"

#include "plugins/plugin_support/plugin_support.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace velplugins {
namespace {

// A second start writes its link at once; a connection idle for longer is dropped.
constexpr int kConnectionTimeoutMs = 5000;
constexpr int kHandOverTimeoutMs = 1000;

// What a log line may say about a link: never its path or query, which may carry codes.
QString describe(const QString& link)
{
    const QUrl url(link);
    return QStringLiteral("scheme \"%1\", host \"%2\"").arg(url.scheme(), url.host());
}

bool hasOurScheme(const QString& text)
{
    const QString prefix = QString::fromLatin1(kAppLinkScheme) + QLatin1Char(':');
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Whether the process at the other end of `socket` runs as this user.
bool peerIsThisUser(const QLocalSocket& socket)
{
#ifdef Q_OS_LINUX
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
#else
    // Elsewhere the server's user-only access option is the guard.
    Q_UNUSED(socket);
    return true;
#endif
}

// Whether a live instance answers on `name` (a leftover socket file of a crashed one does not).
bool someoneListens(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool answered = probe.waitForConnected(kHandOverTimeoutMs);
    probe.abort();
    return answered;
}

} // namespace

AppLinksPlugin::AppLinksPlugin(quadro::PluginRegistrar* registrar, AppLinksOptions options)
    : m_channel(registrar->messenger(), QStringLiteral("vl_studio/app_links"))
    , m_events(registrar->messenger(), QStringLiteral("vl_studio/app_links/events"))
    , m_initialLink(linkFromArguments(options.arguments))
    , m_latestLink(m_initialLink)
{
    m_channel.setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
        handle(call, std::move(result));
    });
    startServer(options.serverName.isEmpty() ? defaultServerName() : options.serverName);
}

AppLinksPlugin::~AppLinksPlugin()
{
    m_channel.setMethodCallHandler({});
    m_events.close();
    if (m_server)
        m_server->close();
}

QString AppLinksPlugin::defaultServerName()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("vl_studio-%1").arg(getuid());
#else
    return QStringLiteral("vl_studio-%1").arg(qEnvironmentVariable("USERNAME"));
#endif
}

bool AppLinksPlugin::isAcceptableLink(const QString& link)
{
    if (link.toUtf8().size() > kMaxAppLinkBytes)
        return false;
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String(kAppLinkScheme), Qt::CaseInsensitive) == 0;
}

QString AppLinksPlugin::linkFromArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!hasOurScheme(argument))
            continue;
        if (isAcceptableLink(argument))
            return argument;
        qInfo().noquote() << "[app_links] refused a link from the command line:" << describe(argument)
                          << "of" << argument.toUtf8().size() << "bytes";
    }
    return {};
}

bool AppLinksPlugin::handOverToRunningInstance(const QStringList& arguments, const QString& serverName)
{
    const QString link = linkFromArguments(arguments.mid(1));
    if (link.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    // The link may carry a sign-in code: it goes only to an instance of this same user.
    if (!peerIsThisUser(socket)) {
        qWarning() << "[app_links] the local server belongs to another user; not handing the link over";
        socket.abort();
        return false;
    }
    const QByteArray line = link.toUtf8() + '\n';
    socket.write(line);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) {
            socket.abort();
            return false;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kHandOverTimeoutMs);
    qInfo().noquote() << "[app_links] handed a link over to the running instance:" << describe(link);
    return true;
}

bool AppLinksPlugin::isListening() const
{
    return m_server && m_server->isListening();
}

void AppLinksPlugin::handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    const auto answer = [&result](const QString& link) {
        result->success(link.isEmpty() ? quadro::EncodableValue() : quadro::EncodableValue(link));
    };
    if (call.method == QLatin1String("getInitialLink"))
        answer(m_initialLink);
    else if (call.method == QLatin1String("getLatestLink"))
        answer(m_latestLink);
    else
        result->notImplemented();
}

void AppLinksPlugin::startServer(const QString& name)
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = server->listen(name);
    if (!listening && server->serverError() == QAbstractSocket::AddressInUseError && !someoneListens(name)) {
        // A crashed instance left its socket file behind.
        QLocalServer::removeServer(name);
        listening = server->listen(name);
    }
    if (!listening) {
        qInfo().noquote() << "[app_links] not listening for links of later starts:" << server->errorString();
        delete server;
        return;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &AppLinksPlugin::acceptConnections);
}

void AppLinksPlugin::acceptConnections()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!peerIsThisUser(*socket)) {
            qWarning() << "[app_links] refused a connection from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One line of at most kMaxAppLinkBytes plus its end: the buffer never grows beyond.
        socket->setReadBufferSize(kMaxAppLinkBytes + 2);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void AppLinksPlugin::readFrom(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxAppLinkBytes) {
            qInfo() << "[app_links] refused a handed-over link longer than" << kMaxAppLinkBytes << "bytes";
            socket->abort();
        }
        return;
    }
    const QString link = QString::fromUtf8(socket->readLine(kMaxAppLinkBytes + 2)).trimmed();
    // One link per connection.
    socket->disconnect(this);
    socket->disconnectFromServer();
    if (!isAcceptableLink(link)) {
        qInfo().noquote() << "[app_links] refused a handed-over link:" << describe(link);
        return;
    }
    deliver(link);
}

void AppLinksPlugin::deliver(const QString& link)
{
    qInfo().noquote() << "[app_links] received a link:" << describe(link);
    m_latestLink = link;
    m_events.send(link);
}

void registerAppLinksPlugin(quadro::PluginRegistrar* registrar)
{
    registerAppLinksPlugin(registrar, AppLinksOptions{QCoreApplication::arguments().mid(1), QString()});
}

void registerAppLinksPlugin(quadro::PluginRegistrar* registrar, AppLinksOptions options)
{
    registerOnce<AppLinksPlugin>(registrar, std::move(options));
}

} // namespace velplugins

#include "moc_app_links_plugin.cpp"
