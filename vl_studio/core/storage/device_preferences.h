#pragma once
// The device's one key-value preference store, opened at start-up.

namespace velplat {
class Preferences;
}

namespace vl {

class DevicePreferences {
public:
    // The store in use; the application opens it before anything reads preferences.
    // Without one set (a test that forgot), an in-memory store is made on first use.
    static velplat::Preferences& instance();
    // Installs `store` (not owned; it must outlive its use); nullptr goes back to the default.
    static void setInstance(velplat::Preferences* store);
};

} // namespace vl
