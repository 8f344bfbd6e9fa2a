#pragma once
// The screen of "/legal-accept": the route guard sends here a signed-in studio whose session
// still has to accept the maker's privacy policy and terms of service. It links both pages,
// asks for the acceptance box and records the acceptance (in the guided demo only on this
// machine), then lets the guard lead to the account's home.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

class QCheckBox;
class QVBoxLayout;

namespace vl {
class VelTastoPopup;
}  // namespace vl

namespace vl::legal {

// What the screen asks of the rest of the application; portaLegaleDalContenitore fills it.
struct PortaLegale {
    // The guided demo is on.
    std::function<bool()> inProva;
    // Remembers on this machine that the demo's terms were accepted; a failure reaches the screen.
    std::function<QCoro::Task<>()> segnaTerminiProva;
    // The session stops requiring the acceptance.
    std::function<void()> clearLegalAcceptanceGate;
    // Records the acceptance on the back end.
    std::function<QCoro::Task<>()> acceptLegal;
    std::function<void(QString location)> naviga;
    // False when the address could not be opened.
    std::function<bool(QUrl indirizzo)> apriNelBrowser;
    // The current text language ("it", "es", ...).
    std::function<QString()> lingua;
};

class LegalAcceptanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit LegalAcceptanceScreen(PortaLegale porta, QWidget* parent = nullptr);

    bool accettato() const { return m_accettato; }
    bool inCorso() const { return m_inCorso; }

private:
    void setAccettato(bool accettato);
    void refresh();
    void apriIndirizzo(const QString& indirizzo);
    QCoro::Task<> submit();

    PortaLegale m_porta;
    bool m_accettato = false;
    bool m_inCorso = false;
    std::exception_ptr m_errore;
    QCheckBox* m_casella;
    QVBoxLayout* m_colonna;
    QWidget* m_rigaErrore = nullptr;
    VelTastoPopup* m_accetta;
};

} // namespace vl::legal
