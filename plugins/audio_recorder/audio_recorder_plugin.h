#pragma once
// Voice notes: records the default microphone to a file with QtMultimedia and reports the
// recorder's state and input level.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kAudioRecorderPluginName[] = "AudioRecorderPlugin";

// Binds "vl_studio/audio_recorder" and the event channel "vl_studio/audio_recorder/state"
// ("record", "pause", "stop"); a second call on the same registrar does nothing.
void registerAudioRecorderPlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
