#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include "vel_kit/i18n/s.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace vl {

namespace {

QPointer<ServizioAggiornamenti>& installato()
{
    static QPointer<ServizioAggiornamenti> service;
    return service;
}

std::function<void(int)>& terminatore()
{
    static std::function<void(int)> terminate;
    return terminate;
}

} // namespace

QString etichettaVersione(const AppUpdate& update)
{
    QString label = QStringLiteral("v") + update.version;
    if (update.buildNumber >= 1)
        label += QStringLiteral("+") + QString::number(update.buildNumber);
    return label;
}

ServizioAggiornamenti* ServizioAggiornamenti::instance()
{
    return installato().data();
}

void ServizioAggiornamenti::setInstance(ServizioAggiornamenti* service)
{
    installato() = service;
}

ServizioAggiornamenti::ServizioAggiornamenti(QObject* parent)
    : QObject(parent)
{
}

void terminaProcesso(int code)
{
    qInfo().noquote() << "[aggiornamento] uscita per l'aggiornamento, codice" << code;
    if (terminatore()) {
        terminatore()(code);
        return;
    }
    QCoreApplication::exit(code);
}

void setTerminaProcesso(std::function<void(int)> terminate)
{
    terminatore() = std::move(terminate);
}

QString testoErroreAggiornamento(const ServizioAggiornamenti* service)
{
    const QString key = service ? service->ultimoErrore() : QString();
    return S::current().t(key.isEmpty() ? QStringLiteral("update.download_failed") : key);
}

} // namespace vl

#include "moc_servizio_aggiornamenti.cpp"
