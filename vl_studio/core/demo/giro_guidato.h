#pragma once
// The guided tour of the demo: the fixed table of steps, the tour state and the notifier that
// moves through them. The state survives restarts in the device preferences ("giro_guidato_*"),
// except whether the tour is open: after a restart it is closed and can be resumed.
//
//   auto& giro = container.readNotifier(vl::giroGuidatoProvider);
//   giro.inizia(false);             // resumes at the stored step
//   if (auto tappa = giro.corrente()) ...
//
// The overlay, the persona popups and the demo strip read and drive it; the demo memory moves it
// on through SegnaliGiro. UI thread only.

#include "platform/state/notifier.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

namespace vl {

enum class TipoTappa { racconto, domanda, tocchiTu };
enum class ConsensoTappa { qr, firma };
enum class AzioneAgente { risponde, prenota };
enum class ComeLavori { solo, studio, artistaInStudio };

// "solo", "studio", "artistaInStudio": the stored form.
QString nomeComeLavori(ComeLavori come);
std::optional<ComeLavori> comeLavoriDaNome(const QString& nome);

struct TappaGiro {
    QString id;
    TipoTappa tipo = TipoTappa::racconto;
    QStringList testi;
    QString bottone = QStringLiteral("prova_guidata.avanti");
    std::optional<QString> rotta;
    QStringList bersagli;
    std::optional<QString> rottaArrivo;
    std::optional<QString> segnale;
    bool conCliente = false;
    std::optional<std::chrono::milliseconds> attesa;
    std::optional<ConsensoTappa> consenso;
    std::optional<QString> immagine;
    bool fotoFinale = false;
    std::optional<AzioneAgente> agente;
    // None: for every way of working.
    std::optional<std::vector<ComeLavori>> soloPer;
};

// The whole table, in order.
const std::vector<TappaGiro>& tabellaGiro();
// The steps for a way of working: a step limited to some ways is left out when `come` is none.
std::vector<TappaGiro> tappePer(std::optional<ComeLavori> come);

struct StatoGiro {
    bool aperto = false;
    int tappa = 0;
    std::optional<ComeLavori> come;
    bool chiusoPerSempre = false;

    // Arguments not given keep their value, so a copy can never clear `come`.
    StatoGiro copia(std::optional<bool> aperto, std::optional<int> tappa = std::nullopt,
                    std::optional<ComeLavori> come = std::nullopt,
                    std::optional<bool> chiusoPerSempre = std::nullopt) const;

    bool operator==(const StatoGiro&) const = default;
};

inline const QString kPrefGiroTappa = QStringLiteral("giro_guidato_tappa");
inline const QString kPrefGiroCome = QStringLiteral("giro_guidato_come");
inline const QString kPrefGiroChiuso = QStringLiteral("giro_guidato_chiuso");

class GiroGuidato : public QObject, public velplat::Notifier<StatoGiro> {
    Q_OBJECT

public:
    GiroGuidato();

    // Closed at step 0, then the stored step, answer and never-again choice.
    StatoGiro build(velplat::Ref& ref) override;

    StatoGiro stato() const { return state(); }
    std::vector<TappaGiro> tappe() const;
    // None while closed or when the step is past the list.
    std::optional<TappaGiro> corrente() const;

    void avanti();
    void indietro();
    void scegli(ComeLavori come);
    // daCapo: from the first step, forgetting the answer and the never-again choice.
    void inizia(bool daCapo);
    // Closes and keeps the step; completes once stored.
    QCoro::Task<> ferma();
    QCoro::Task<> chiudiPerSempre();

private:
    void suSegnale(const QString& nome);
    void assegna(StatoGiro stato);
    // The store takes the current state at once and writes it to disk in the background.
    void scrivi();
    // The same, completing once the state is on disk.
    QCoro::Task<> salva();
};

inline const velplat::NotifierProvider<GiroGuidato> giroGuidatoProvider(QStringLiteral("giro_guidato"));

} // namespace vl
