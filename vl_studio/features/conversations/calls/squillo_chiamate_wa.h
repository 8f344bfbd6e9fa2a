#pragma once
// The incoming-call ringer the application shell holds for the whole session: while switched
// on it listens to the realtime call events, to the moves on the system's own call screen
// (where the platform has one) and to taps on call notifications, and opens the incoming-call
// panel for a ringing call, at most one at a time. It also tells the system screen how calls
// without a panel here ended, and rejects the calls rejected there without a panel.
//
//   auto* squillo = new SquilloChiamateWa(container, shell);   // shown over `shell`
//   squillo->setAttivo(signedIn && !artist);

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl {
class ChiamateDiSistema;
struct MossaSistema;
struct WsEvent;
} // namespace vl

namespace vl::conversations {

class SquilloChiamateWa : public QObject {
    Q_OBJECT
public:
    // Panels open above `contesto`, which also owns the ringer.
    SquilloChiamateWa(velplat::ProviderContainer& container, QWidget* contesto);
    ~SquilloChiamateWa() override;

    void setAttivo(bool attivo);
    bool attivo() const { return m_attivo; }
    // The call whose panel this ringer has open.
    const std::optional<QString>& callIdAperta() const { return m_callIdAperta; }
    bool inAscolto() const { return static_cast<bool>(m_eventi); }

private:
    void aggiorna();
    void suEvento(const WsEvent& evento);
    void suMossa(const MossaSistema& mossa);
    void dallaNotifica();
    QCoro::Task<> apriDaNotifica(QString callId);
    QCoro::Task<> rifiutaSenzaPannello(QString callId);
    void apri(const QString& callId, const QString& waUserId, bool rispondiSubito = false);
    QCoro::Task<> mostra(QString callId, QString waUserId, bool rispondiSubito);
    void togliNotifica(const QString& callId);

    velplat::ProviderContainer& m_container;
    QPointer<QWidget> m_contesto;
    std::shared_ptr<ChiamateDiSistema> m_sistema;
    bool m_attivo = false;
    QMetaObject::Connection m_eventi;
    QMetaObject::Connection m_mosse;
    std::optional<QString> m_callIdAperta;
    QSet<QString> m_gestiteDalSistema;
};

} // namespace vl::conversations
