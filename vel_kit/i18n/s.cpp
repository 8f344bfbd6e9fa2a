#include "vel_kit/i18n/s.h"

#include "platform/async/run_on_worker.h"

#include <QDebug>
#include <QFile>
#include <QSet>

#include <nlohmann/json.hpp>

#include <exception>

namespace vl {

struct S::Data {
    QString language;
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    std::vector<std::pair<QString, nlohmann::ordered_json>> fallbacks;
};

namespace {

const QString kDefaultLanguage = QStringLiteral("en");

QString& assetsFolderRef()
{
    static QString folder;
    return folder;
}

// Reporting once per run keeps a screen that rebuilds often from flooding the log.
QSet<QString>& reportedFallbacks()
{
    static QSet<QString> reported;
    return reported;
}

QSet<QString>& reportedMissing()
{
    static QSet<QString> reported;
    return reported;
}

nlohmann::ordered_json readTable(const QString& folder, const QString& language)
{
    try {
        QFile file(folder + QStringLiteral("/i18n/") + language + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (decoded.is_object())
            return decoded;
        qWarning().noquote() << "[i18n] i18n_bundle_not_an_object lang=" + language;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[i18n] i18n_bundle_load_failed lang=" + language + " err=" + QString::fromUtf8(error.what());
    }
    return nlohmann::ordered_json::object();
}

const nlohmann::ordered_json* walk(const nlohmann::ordered_json& table, const std::vector<std::string>& segments)
{
    const nlohmann::ordered_json* node = &table;
    for (const std::string& segment : segments) {
        if (!node->is_object())
            return nullptr;
        const auto member = node->find(segment);
        if (member == node->end())
            return nullptr;
        node = &*member;
    }
    return node->is_string() ? node : nullptr;
}

std::vector<std::string> splitKey(const QString& key)
{
    std::vector<std::string> segments;
    for (const QString& piece : key.split(QLatin1Char('.')))
        segments.push_back(piece.toStdString());
    return segments;
}

QString fill(QString text, const S::Params& params)
{
    for (const auto& [name, value] : params)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

const std::shared_ptr<const S::Data>& emptyData()
{
    static const std::shared_ptr<const S::Data> data = [] {
        auto empty = std::make_shared<S::Data>();
        empty->language = kDefaultLanguage;
        return std::shared_ptr<const S::Data>(std::move(empty));
    }();
    return data;
}

std::shared_ptr<const S::Data>& currentData()
{
    static std::shared_ptr<const S::Data> data = emptyData();
    return data;
}

} // namespace

S::S()
    : m_d(emptyData())
{
}

S::S(std::shared_ptr<const Data> data)
    : m_d(std::move(data))
{
}

const QStringList& S::supportedLanguages()
{
    static const QStringList languages{QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("es"),
                                       QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt")};
    return languages;
}

bool S::isSupported(const QString& code)
{
    return supportedLanguages().contains(code);
}

void S::setAssetsFolder(const QString& folder)
{
    assetsFolderRef() = folder;
}

QString S::assetsFolder()
{
    return assetsFolderRef();
}

std::shared_ptr<const S::Data> S::loadData(const QString& folder, const QString& language)
{
    auto data = std::make_shared<Data>();
    data->language = language;
    data->table = readTable(folder, language);
    for (const QString& fallback : {QStringLiteral("en"), QStringLiteral("it")}) {
        if (fallback == language)
            continue;
        nlohmann::ordered_json table = readTable(folder, fallback);
        if (!table.empty())
            data->fallbacks.emplace_back(fallback, std::move(table));
    }
    return data;
}

QCoro::Task<S> S::load(QString code)
{
    const QString language = isSupported(code) ? code : kDefaultLanguage;
    // Files are read afresh on each load; the worker keeps the UI thread free meanwhile.
    std::shared_ptr<const Data> data = co_await velplat::runOnWorker(&S::loadData, assetsFolder(), language);
    currentData() = data;
    co_return S(std::move(data));
}

S S::current()
{
    return S(currentData());
}

QString S::language() const
{
    return m_d->language;
}

QString S::t(const QString& key, const Params& params) const
{
    const std::vector<std::string> segments = splitKey(key);
    const nlohmann::ordered_json* hit = walk(m_d->table, segments);
    if (!hit) {
        for (const auto& fallback : m_d->fallbacks) {
            hit = walk(fallback.second, segments);
            if (hit) {
                const QString mark = m_d->language + QLatin1Char(' ') + key;
                if (!reportedFallbacks().contains(mark)) {
                    reportedFallbacks().insert(mark);
                    qInfo().noquote() << "[i18n] i18n_fallback lang=" + m_d->language + " key=" + key;
                }
                break;
            }
        }
    }
    if (!hit) {
        if (!reportedMissing().contains(key)) {
            reportedMissing().insert(key);
            qWarning().noquote() << "[i18n] i18n_missing_everywhere key=" + key;
        }
        return key;
    }
    const QString text = QString::fromStdString(hit->get_ref<const std::string&>());
    return params.empty() ? text : fill(text, params);
}

S::Lookup S::lookup() const
{
    return [data = m_d](const QString& key, const Params& params) { return S(data).t(key, params); };
}

} // namespace vl
