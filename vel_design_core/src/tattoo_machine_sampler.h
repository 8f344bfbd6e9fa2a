#pragma once
// Turns the pointer path of a stroke into the needle impacts of the simulated machine. The
// machine fires at a rate set by its voltage; each firing leaves one dot per needle of the
// bundle, laid out across the wrist bar. Spacing follows the hand's speed; dot size and
// opacity follow pressure, speed, needle size, ink left on the needle and the live tuning.
// One sampler per drawing surface, used from the UI thread only.

#include "vel_design_core/src/barra_del_polso.h"
#include "vel_design_core/src/drawing_models.h"
#include "vel_design_core/src/needle_tuning.h"
#include "vel_design_core/src/tattoo_machine_settings.h"

#include <QPointF>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace veldc {

class TattooMachineSampler {
public:
    // Sample times: any steady clock's microseconds; only differences matter.
    using Time = std::chrono::microseconds;
    // A source of uniform reals in [0, 1).
    using UniformSource = std::function<double()>;

    // Jitter from an unseeded generator: no two runs alike.
    TattooMachineSampler();
    // Jitter from the given source (replays and tests).
    explicit TattooMachineSampler(UniformSource uniform);

    // Starts a stroke at `position`; with `stessoTratto` a stroke committed in pieces goes on
    // and the wrist bar keeps its angle.
    void reset(QPointF position, Time time, bool stessoTratto = false);
    // A freshly dipped needle: ink depletion starts again.
    void dipInk();

    // Appends to `out` the dots of every impact on the path from the last position to
    // `position`.
    void sampleTo(QPointF position, Time time, const TattooMachineSettings& settings, std::vector<MachineDot>& out,
                  double pressure, double stylusAzimuthRad = 0, double tilt01 = 0,
                  const std::optional<NeedleStrokeLiveTuning>& liveTuning = std::nullopt,
                  bool allaVelocitaDiPrima = false);

    // The spray a blow-out leaves when the needle is lifted (possibly nothing).
    void appendReleaseBlowout(QPointF position, Time time, std::vector<MachineDot>& out,
                              const TattooMachineSettings& settings, bool skip, double pressure,
                              double stylusAzimuthRad = 0, double tilt01 = 0);

    // Samples into `scratch` (cleared first) and appends one stroke point per firing.
    static void sampleBundlesToDrawStroke(Time time, TattooMachineSampler& sampler, std::vector<MachineDot>& scratch,
                                          const TattooMachineSettings& settings, DrawStroke& stroke, QPointF position,
                                          double pressure, bool allaVelocitaDiPrima = false,
                                          const std::optional<NeedleStrokeLiveTuning>& liveTuning = std::nullopt,
                                          double stylusAzimuthRad = 0, double tilt01 = 0);
    // One stroke point per complete firing (a group of needle-count dots) in `dots`.
    static void appendBundlesFromScratch(const std::vector<MachineDot>& dots, const TattooMachineSettings& settings,
                                         DrawStroke& stroke, double pressure, double stylusAzimuthRad, double tilt01);
    // The condensed point of `groupSize` consecutive dots from `start`.
    static StrokePoint strokePointFromNeedleBundle(std::size_t groupSize, const std::vector<MachineDot>& dots,
                                                   std::size_t start, double pressure, double stylusAzimuthRad,
                                                   double tilt01);

    // State, for the editor's overlays and for tests.
    QPointF lastPosition() const { return m_lastPosition; }
    double carryPx() const { return m_carryPx; }
    std::optional<Time> lastTime() const { return m_lastTime; }
    double travelSinceDipPx() const { return m_travelSinceDipPx; }
    double smoothedSpeed() const { return m_smoothedSpeed; }
    double lastSpeed() const { return m_lastSpeed; }
    double pendingDistance() const { return m_pendingDistance; }
    QPointF lastDirection() const { return m_lastDirection; }
    std::optional<double> barAngle() const { return m_wristBar.angle(); }

private:
    double uniform() { return m_uniform(); }

    QPointF m_lastPosition{0, 0};
    double m_carryPx = 0;
    std::optional<Time> m_lastTime;
    double m_travelSinceDipPx = 0;
    UniformSource m_uniform;
    double m_smoothedSpeed = 140;
    double m_lastSpeed = 140;
    double m_pendingDistance = 0;
    QPointF m_lastDirection{0, 0};
    BarraDelPolso m_wristBar;
};

} // namespace veldc
