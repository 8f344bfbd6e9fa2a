#pragma once
// The one polling primitive: a periodic timer that calls its owner's reload while the
// application is in the foreground, stops in the background and, unless told otherwise,
// reloads once on return. Owners cancel it when they are disposed.
//
//   vl::SondaggioDiRiserva poll(std::chrono::minutes(5), [this] { reload(); });

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace vl {

enum class StatoApp { resumed, inactive, hidden, paused, detached };

// Where the application's lifecycle is read; tests give their own.
class CicloDiVita : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual StatoApp stato() const = 0;

Q_SIGNALS:
    void cambiato(vl::StatoApp stato);
};

// The lifecycle of the running application (Qt's application state: active is resumed,
// inactive inactive, hidden hidden, suspended paused); null when no application object exists.
CicloDiVita* cicloDiVitaDellApp();

class SondaggioDiRiserva {
public:
    // `ciclo` null: no listener, the timer starts at once and never pauses.
    SondaggioDiRiserva(std::chrono::milliseconds intervallo, std::function<void()> callback,
                       bool subitoAlRitorno = true, CicloDiVita* ciclo = cicloDiVitaDellApp());
    ~SondaggioDiRiserva();
    SondaggioDiRiserva(const SondaggioDiRiserva&) = delete;
    SondaggioDiRiserva& operator=(const SondaggioDiRiserva&) = delete;

    void cancel();
    // Runs so far.
    int tick() const { return m_tick; }
    // Whether the periodic timer runs.
    bool isActive() const;

private:
    void avvia();
    void giro();
    void allaVitaDellApp(StatoApp stato);

    std::chrono::milliseconds m_intervallo;
    std::function<void()> m_callback;
    bool m_subitoAlRitorno;
    std::unique_ptr<QObject> m_contesto;
    std::unique_ptr<QTimer> m_timer;
    bool m_cancellato = false;
    bool m_via = false;
    int m_tick = 0;
};

} // namespace vl
