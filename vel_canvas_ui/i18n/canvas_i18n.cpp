#include "vel_canvas_ui/i18n/canvas_i18n.h"

#include "platform/async/run_on_worker.h"

#include <QFile>
#include <QObject>

#include <optional>
#include <string>

namespace velui {

namespace {

const QString kCanvasDefaultLanguage = QStringLiteral("it");
const char* const kCanvasTestiProperty = "velui_canvas_testi";

// Holds a captured table on the object it scopes; found by walking parents.
class CanvasTestiHolder : public QObject {
public:
    CanvasTestiHolder(QObject* owner, CanvasI18n table)
        : QObject(owner)
        , m_table(std::move(table))
    {
        setObjectName(QString::fromLatin1(kCanvasTestiProperty));
    }

    CanvasI18n m_table;
};

// Nothing is logged: a missing canvas file simply leaves the keys showing.
std::optional<nlohmann::ordered_json> readCanvasTable(QString folder, QString language)
{
    try {
        QFile file(folder + QLatin1Char('/') + CanvasI18n::assetPath(language));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        nlohmann::ordered_json decoded =
            nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (decoded.is_object())
            return decoded;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

nlohmann::ordered_json readCanvasTableWithFallback(QString folder, QString language)
{
    if (auto table = readCanvasTable(folder, language))
        return std::move(*table);
    if (language != kCanvasDefaultLanguage) {
        if (auto table = readCanvasTable(folder, kCanvasDefaultLanguage))
            return std::move(*table);
    }
    return nlohmann::ordered_json::object();
}

const std::shared_ptr<const nlohmann::ordered_json>& emptyCanvasTable()
{
    static const auto table = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    return table;
}

} // namespace

CanvasI18n::CanvasI18n()
    : m_table(emptyCanvasTable())
{
}

CanvasI18n& CanvasI18n::instance()
{
    static CanvasI18n table;
    return table;
}

CanvasI18n CanvasI18n::of(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        const auto* holder = o->findChild<CanvasTestiHolder*>(QString::fromLatin1(kCanvasTestiProperty),
                                                             Qt::FindDirectChildrenOnly);
        if (holder)
            return holder->m_table;
    }
    return instance();
}

void CanvasI18n::setScope(QObject* owner, const CanvasI18n& table)
{
    if (!owner)
        return;
    auto* holder = owner->findChild<CanvasTestiHolder*>(QString::fromLatin1(kCanvasTestiProperty),
                                                        Qt::FindDirectChildrenOnly);
    if (holder)
        holder->m_table = table;
    else
        new CanvasTestiHolder(owner, table);
}

QString CanvasI18n::assetPath(const QString& language)
{
    return QStringLiteral("packages/vel_canvas_ui/assets/i18n/canvas_") + language + QStringLiteral(".json");
}

QCoro::Task<> CanvasI18n::load(QString language)
{
    // Only the six codes ever reach the file name.
    const QString code = vl::S::isSupported(language) ? language : kCanvasDefaultLanguage;
    const QString folder = vl::S::assetsFolder();
    nlohmann::ordered_json table = co_await velplat::runOnWorker(&readCanvasTableWithFallback, folder, code);
    m_table = std::make_shared<const nlohmann::ordered_json>(std::move(table));
}

QString CanvasI18n::t(const QString& key, const Params& params) const
{
    const nlohmann::ordered_json* node = m_table.get();
    for (const QString& segment : key.split(QLatin1Char('.'))) {
        if (!node->is_object())
            return key;
        const auto member = node->find(segment.toStdString());
        if (member == node->end())
            return key;
        node = &*member;
    }
    if (!node->is_string())
        return key;
    QString text = QString::fromStdString(node->get<std::string>());
    for (const auto& [name, value] : params)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

bool CanvasI18n::isEmpty() const
{
    return m_table->empty();
}

} // namespace velui
