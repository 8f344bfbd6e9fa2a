#pragma once
// The rows of one client thread that the device holds before the server does: provisional rows
// of messages being sent, the confirmed rows that replace them, and the rules that match them
// with the server's own rows and merge both into the thread shown. Pure functions.
//
//   Json riga = buildOptimisticTextMessage(idLocale, {}, {}, senderIdPrecedente(righe, tipo), tipo, testo, cliente);
//   Json mostrate = mergeConversationMessages(server, locali);
//
// Times written here are UTC with a "Z": a time without zone reads as UTC everywhere else
// (parseChatTimestamp), so a local wall-clock time would land hours away from its place.

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <utility>

namespace vl::conversations {

// Provisional ids never reach the server.
inline const QString kPrefissoTestoLocale = QStringLiteral("local_txt_");
inline const QString kPrefissoImmagineLocale = QStringLiteral("local_img_");

// "local_txt_" + microseconds since 1970, and "local_img_" + milliseconds + "_" + the photo's
// place in its batch.
QString idLocaleTesto(std::chrono::system_clock::time_point adesso = std::chrono::system_clock::now());
QString idLocaleImmagine(int posto, std::chrono::system_clock::time_point adesso = std::chrono::system_clock::now());

// "YYYY-MM-DDTHH:MM:SS.ffffffZ" of `adesso` in UTC.
QString oraProvvisoria(std::chrono::system_clock::time_point adesso = std::chrono::system_clock::now());

// Provisional: the row's "metadata" is an object whose "_local" is true.
bool eProvvisoria(const nlohmann::ordered_json& riga);

nlohmann::ordered_json buildOptimisticTextMessage(const QString& localId, const std::optional<QString>& replyToId,
                                                  const std::optional<QString>& replyPreview, const QString& senderId,
                                                  const QString& senderType, const QString& text,
                                                  const QString& clientId);
nlohmann::ordered_json buildOptimisticImageMessage(const QString& localId, const QString& clientId);

// The last non-provisional row of `senderType` with a sender id gives it; "me" otherwise.
QString senderIdPrecedente(const nlohmann::ordered_json& righe, const QString& senderType);

// The provisional row turned into its confirmed row by the send answer: the server's id, the
// status the answer implies, no "_local" mark. The answer's delivery error is not copied.
nlohmann::ordered_json rigaDaEsitoInvio(const nlohmann::ordered_json& provvisoria, const nlohmann::ordered_json& esito);

// `righe` without the first provisional row of the same studio sender whose text is the
// incoming row's text (or its untranslated text). At most one row goes.
nlohmann::ordered_json senzaProvvisoriaGemella(const nlohmann::ordered_json& righe,
                                               const nlohmann::ordered_json& entrante);

// Server rows then local rows, each id once (the first, so the server's row wins), ordered by
// the instant of "created_at". Rows whose time cannot be read come first; equal instants keep
// their order.
nlohmann::ordered_json mergeConversationMessages(const nlohmann::ordered_json& server,
                                                 const nlohmann::ordered_json& locali);

// (the sender is an artist, the sender's trimmed name).
std::pair<bool, QString> mittenteLeggibile(const nlohmann::ordered_json& riga);

// Whether two rows carry the same "id" value (absent and null count as the same value).
bool stessoId(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

} // namespace vl::conversations
