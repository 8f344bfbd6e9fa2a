#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {

const quadro::EncodableValue* argument(const quadro::EncodableValue& arguments, const char* key)
{
    const auto* map = arguments.getIf<quadro::EncodableMap>();
    if (!map)
        return nullptr;
    const auto it = map->find(quadro::EncodableValue(QString::fromLatin1(key)));
    return it == map->end() ? nullptr : &it->second;
}

void badArgs(quadro::MethodResult& result, const QString& message)
{
    result.error(QStringLiteral("bad_args"), message);
}

} // namespace velplugins
