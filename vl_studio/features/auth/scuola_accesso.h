#pragma once
// The panel through which a school's student or teacher gets into the account the school made:
// activation with the handed-out codes and a confirmation code by e-mail, sign-in, and a
// forgotten password. The work is done by the session's school operations; the panel shows
// their loading flag and error.
//
//   auto* panel = new vl::ScuolaAccesso(porta, [this] { tornaAllaScelta(); }, vl::ScuolaPasso::attiva);

#include "vl_studio/core/auth/auth_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vl {
class VelTastoPopup;
}  // namespace vl

namespace vl::auth {

class VelRigaPassword;

enum class ScuolaPasso { entra, attiva, conferma, dimenticata, nuova };

// The session's school operations and state.
struct PortaScuola {
    std::function<AuthState()> stato;
    std::function<std::shared_ptr<void>(std::function<void()> suCambio)> ascoltaStato;
    std::function<void()> clearError;
    std::function<QCoro::Task<bool>(QString email, QString password)> loginScuola;
    // True when the activation was accepted.
    std::function<QCoro::Task<bool>(QString codicePersona, QString email, QString nuovaPassword,
                                    QString passwordScuola, QString codiceScuola)>
        attivaScuola;
    std::function<QCoro::Task<bool>(QString codice, QString email)> confermaScuola;
    std::function<QCoro::Task<bool>(QString codice, QString email, QString nuovaPassword)> nuovaPasswordScuola;
    std::function<QCoro::Task<>(QString email)> passwordDimenticataScuola;
};

class ScuolaAccesso : public QWidget {
    Q_OBJECT
public:
    ScuolaAccesso(PortaScuola porta, std::function<void()> indietro, ScuolaPasso inizio, QWidget* parent = nullptr);
    ~ScuolaAccesso() override;

    ScuolaPasso passo() const { return m_passo; }

private:
    QWidget* campo(const QString& key, bool nascosto, QLineEdit*& field, QLabel*& label);
    void vai(ScuolaPasso passo);
    void indietro();
    QCoro::Task<> invia();
    void refresh();
    void aggiornaNascosti();

    PortaScuola m_porta;
    std::function<void()> m_indietro;
    std::shared_ptr<void> m_ascolto;
    ScuolaPasso m_passo;
    bool m_nascosti = true;

    QLabel* m_titolo = nullptr;
    QLabel* m_sotto = nullptr;
    QVBoxLayout* m_campi = nullptr;
    QList<QWidget*> m_tuttiICampi;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_codiceScuola = nullptr;
    QLineEdit* m_codicePersona = nullptr;
    QLineEdit* m_passwordScuola = nullptr;
    QLineEdit* m_codiceEmail = nullptr;
    QLabel* m_etichettaPassword = nullptr;
    QWidget* m_boxEmail = nullptr;
    QWidget* m_boxPassword = nullptr;
    QWidget* m_boxCodiceScuola = nullptr;
    QWidget* m_boxCodicePersona = nullptr;
    QWidget* m_boxPasswordScuola = nullptr;
    QWidget* m_boxCodiceEmail = nullptr;
    QLabel* m_dOraInPoi = nullptr;
    VelRigaPassword* m_riga = nullptr;
    QPushButton* m_dimenticata = nullptr;
    QList<QPushButton*> m_occhi;
    QLabel* m_errore = nullptr;
    VelTastoPopup* m_invia = nullptr;
    QPushButton* m_primaVolta = nullptr;
    QPushButton* m_rimanda = nullptr;
};

} // namespace vl::auth
