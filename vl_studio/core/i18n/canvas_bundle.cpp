#include "vl_studio/core/i18n/canvas_bundle.h"

#include "vel_kit/i18n/s.h"

#include "platform/async/run_on_worker.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace vl {

namespace {

nlohmann::ordered_json readBundle(QString folder, QString language)
{
    static const QRegularExpression kLanguageCode(QStringLiteral("^[A-Za-z]{2,3}(?:[_-][A-Za-z0-9]{2,8})?$"));
    try {
        if (!kLanguageCode.match(language).hasMatch())
            throw std::runtime_error("not a language code");
        QFile file(folder + QLatin1Char('/') + canvasBundlePath(language));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (decoded.is_object())
            return decoded;
        qWarning().noquote() << "[i18n] i18n_canvas_bundle_not_an_object lang=" + language;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[i18n] i18n_canvas_bundle_load_failed lang=" + language
                + " err=" + QString::fromUtf8(error.what());
    }
    return nlohmann::ordered_json::object();
}

} // namespace

QString canvasBundlePath(const QString& language)
{
    return QStringLiteral("packages/vel_canvas_ui/assets/i18n/") + language + QStringLiteral(".json");
}

QCoro::Task<nlohmann::ordered_json> loadCanvasBundle(QString language)
{
    co_return co_await velplat::runOnWorker(&readBundle, S::assetsFolder(), language);
}

} // namespace vl
