#pragma once
// The best-effort endings both call machines share: the hang-up posted to the back end and
// the release of the audio engine. They run detached from the call (which may be gone by
// then) and only log a failure, with the "[chiamata_wa] " tag.

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl::conversations {

class ChiamateWaRepository;
class MotoreAudioChiamata;

// Posts the hang-up of `callId`; an unconfirmed one is logged.
QCoro::Task<> chiudiAlServer(std::shared_ptr<ChiamateWaRepository> repository, QString callId);
// Closes the engine; a platform failure is logged.
QCoro::Task<> chiudiMotore(std::shared_ptr<MotoreAudioChiamata> motore);

} // namespace vl::conversations
