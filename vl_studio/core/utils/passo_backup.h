#pragma once
// The step a running backup has reached, in the order the backup passes through them.

#include <QString>

namespace vl {

enum class PassoBackup {
    raccolgo, // collecting the data
    cifro,    // encrypting and signing
    carico,   // storing at the destinations
    verifico, // checking the result
};

// "PassoBackup." and the step's name, e.g. "PassoBackup.cifro".
QString toString(PassoBackup passo);

} // namespace vl
