#pragma once
// Raw texts that the back end and the importers put into previews and subjects (attachment
// placeholders, origin markers, past-client records, dates) as short lines in the current
// language, for the conversation list, the bubbles and the hand-off cards.

#include <QString>

#include <optional>

namespace vl::conversations {

QString anteprimaLeggibile(const QString& testo);
// "📎 <label>" for an Instagram attachment placeholder ("📎 reel", "📎 story"...); none otherwise.
std::optional<QString> allegatoInstagramLeggibile(const QString& testo);
QString soggettoLeggibile(const QString& testo);
// The readable date and the time, each when present, joined by " · ".
QString dataOraLeggibile(const QString& data, const QString& ora);
// "5 mar" or "5 mar 09:07" for "YYYY-MM-DD[ H:MM]"; empty for any other text.
QString dataLeggibile(const QString& testo);

} // namespace vl::conversations
