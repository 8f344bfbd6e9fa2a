#include "vl_studio/features/conversations/calls/chiusure_chiamata.h"

#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl::conversations {

QCoro::Task<> chiudiAlServer(std::shared_ptr<ChiamateWaRepository> repository, QString callId)
{
    try {
        co_await repository->chiudi(callId);
    } catch (const ErroreChiamataWa& errore) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] chiusura %1 non confermata: %2")
                                  .arg(callId, QString::fromUtf8(errore.what()));
    }
}

QCoro::Task<> chiudiMotore(std::shared_ptr<MotoreAudioChiamata> motore)
{
    if (!motore)
        co_return;
    try {
        co_await motore->chiudi();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] motore non rilasciato: ")
                                  + velplat::exceptionText(std::current_exception());
    }
}

} // namespace vl::conversations
