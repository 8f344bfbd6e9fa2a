#pragma once
// The time zones the application offers by name, and how a zone name is shown.

#include <QString>
#include <QStringList>

#include <optional>

namespace vl {

// The 53 IANA zones offered, in the order the time-zone picker shows them.
const QStringList& fusiOrariDellElenco();

// Whether `nome`, trimmed, is a real choice outside the list: a blank or missing name is not.
bool fusoOrarioFuoriElenco(const std::optional<QString>& nome);

// "Buenos Aires (America/Argentina/Buenos_Aires)": the last part with "_" as blanks and the
// whole name in brackets; a name with no "/", or ending with one, comes back trimmed.
QString nomeDelFuso(const QString& nome);

} // namespace vl
