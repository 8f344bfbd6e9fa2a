#pragma once
// Opening a stored VELBLOB1 blob as a stream of plaintext, chunk by chunk. Plaintext leaves
// before the trailer is checked: consumers keep what they received provisional until the
// stream has ended without error. Every codec failure arrives as a MediaClientException of
// kind integrity.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/media/velblob_formato.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

std::unique_ptr<MediaByteSource> velblobPlaintextStream(std::unique_ptr<MediaByteSource> stored,
                                                        velplat::SecretBytes cek);

// The verified header of a stored blob; the stream is cancelled afterwards.
QCoro::Task<VelblobHeaderInfo> velblobHeaderOf(std::unique_ptr<MediaByteSource> stored, velplat::SecretBytes cek);

} // namespace vl
