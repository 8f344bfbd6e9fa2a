#pragma once
// The call with which the Drive token minter asks the back end for a short-lived access token.
// It first checks that Drive is connected at all and remembers a "no" for 120 s, so a studio
// without Drive does not ask for a token on every attempt; a "yes" is never checked again,
// only a "drive_non_connesso" refusal of the token turns it back to "no".
//
//   ChiamataConioDrive chiama = chiamataConioDrive(client);
//   const auto answer = co_await chiama(kPercorsoGettoneDrive);   // {"access_token", ...} or {"error", ...}
//
// The minter itself (the backup vault's ConioGettoneDriveServer) takes this call.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vl {

class ApiClient;

// From a dashboard path to the decoded answer.
using ChiamataConioDrive = std::function<QCoro::Task<nlohmann::ordered_json>(QString path)>;
// A monotonic reading of the current time.
using OraConioDrive = std::function<std::chrono::milliseconds()>;

inline const QString kPercorsoGettoneDrive = QStringLiteral("/channels/google/drive/token");
inline const QString kPercorsoDriveCollegato = QStringLiteral("/channels/google/drive");
inline constexpr std::chrono::seconds kRicontrolloDrive{120};

// The call of `client`, with its own connection memory for the life of the returned function.
// `ora` defaults to the steady clock. A token refusal carrying a JSON "error" is answered, not
// thrown; other failures of the token request propagate.
ChiamataConioDrive chiamataConioDrive(std::shared_ptr<ApiClient> client, OraConioDrive ora = {});

} // namespace vl
