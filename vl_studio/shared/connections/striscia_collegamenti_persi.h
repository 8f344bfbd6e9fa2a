#pragma once
// The red band above the page when channels lost their connection on the back end's side: it
// names the lost channel (or says several are) and leads to the channel's settings. The list
// is read again every 600 s, on each return to the foreground, and when the user leaves the
// channels screens (where a channel may just have been reconnected).

#include <QStringList>
#include <QWidget>

#include <chrono>

class QTimer;
class QVBoxLayout;

namespace velplat {
class ProviderContainer;
class Router;
}

namespace vl {

// The band itself ("striscia_collegamento_perso"); its button goes to rottaRicollega.
class RiquadroCollegamentoPerso : public QWidget {
    Q_OBJECT

public:
    RiquadroCollegamentoPerso(const QStringList& persi, velplat::Router* router, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class StrisciaCollegamentiPersi : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRilettura{600000};

    // `child` fills the space below the band.
    StrisciaCollegamentiPersi(velplat::ProviderContainer& container, velplat::Router* router, QWidget* child,
                              QWidget* parent = nullptr);

    void setAttivo(bool attivo);
    bool attivo() const { return m_attivo; }
    // The current location; leaving "/channels..." reads the list again.
    void setLocation(const QString& location);
    // Asks the back end again (when active).
    void rileggi();
    void setIntervalloRilettura(std::chrono::milliseconds intervallo);

private:
    void mostra(const QStringList& persi);

    velplat::ProviderContainer& m_container;
    velplat::Router* m_router;
    QVBoxLayout* m_layout;
    QWidget* m_riquadro = nullptr;
    QObject* m_ascolto = nullptr;
    QTimer* m_timer;
    QString m_location;
    QStringList m_persi;
    bool m_attivo = false;
};

} // namespace vl
