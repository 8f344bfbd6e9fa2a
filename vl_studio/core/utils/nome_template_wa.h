#pragma once
// Names of WhatsApp message templates as the outreach sends them.

#include <QString>

namespace vl {

// Trimmed, with every "(" and ")" removed, trimmed again.
QString normalizeWaOutreachTemplateName(const QString& nome);

} // namespace vl
