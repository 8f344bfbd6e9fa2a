#pragma once
// Receives what code asks the system to open (QDesktopServices::openUrl) for the given
// schemes, so tests see it and nothing is opened.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace veltest {

class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList& schemes);
    ~UrlCatcher() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void handle(const QUrl& url) { urls.append(url); }

private:
    QStringList m_schemes;
};

} // namespace veltest
