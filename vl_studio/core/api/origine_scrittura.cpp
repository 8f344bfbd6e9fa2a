#include "vl_studio/core/api/origine_scrittura.h"

#include <QRandomGenerator>

namespace vl {

QString origineDiQuestoAvvio()
{
    static const QString origine = []() {
        static constexpr char kAlfabeto[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        QString text;
        for (int i = 0; i < 8; ++i)
            text += QLatin1Char(kAlfabeto[QRandomGenerator::system()->bounded(36)]);
        return text;
    }();
    return origine;
}

bool metodoCheScrive(const QString& method)
{
    const QString upper = method.toUpper();
    return upper == QStringLiteral("POST") || upper == QStringLiteral("PUT") || upper == QStringLiteral("PATCH")
        || upper == QStringLiteral("DELETE");
}

} // namespace vl
