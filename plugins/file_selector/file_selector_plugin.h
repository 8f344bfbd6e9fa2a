#pragma once
// File and folder choosers: the system's file dialog, opened window-modal over the engine's
// view without blocking the event loop; the call is answered when the person closes it.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kFileSelectorPluginName[] = "FileSelectorPlugin";

struct FileSelectorOptions {
    // False: Qt's own dialog, which a test can find and drive.
    bool nativeDialogs = true;
};

// Binds "vl_studio/file_selector"; a second call on the same registrar does nothing.
void registerFileSelectorPlugin(quadro::PluginRegistrar* registrar, FileSelectorOptions options = {});

} // namespace velplugins
