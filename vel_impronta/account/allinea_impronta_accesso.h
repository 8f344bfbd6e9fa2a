#pragma once
// Keeps the signed-in account's quick-login key aligned with the back end. It wraps the routed
// content (shown unchanged) and runs one alignment after its first frame, whenever the
// biometric controller notifies and whenever the session's (signed in, loading, e-mail)
// changes. Nothing runs once it is gone, before the controller has loaded its preferences, or
// while the session is loading.
//
//   auto* allinea = new velimp::AllineaImprontaAccesso(servizio, controller, argomenti, contenuto);
//   allinea->setSessione(stato.isAuthenticated, stato.isLoading, email);

#include "vel_impronta/sign_in/servizio_impronta_accesso.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velimp {

class ImprontaController;

class AllineaImprontaAccesso final : public QWidget {
    Q_OBJECT
public:
    // The alignment's arguments, read from the session at the moment it runs.
    using Argomenti = std::function<ArgomentiAllinea()>;

    AllineaImprontaAccesso(ServizioImprontaAccesso* servizio, ImprontaController* controller, Argomenti argomenti,
                           QWidget* figlio, QWidget* parent = nullptr);

    // The session's facts; a change of any of the three runs an alignment.
    void setSessione(bool accesso, bool caricando, const QString& email);

    // Alignments started so far (diagnostics and tests).
    int allineamentiAvviati() const { return m_avviati; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void allinea();

    QPointer<ServizioImprontaAccesso> m_servizio;
    QPointer<ImprontaController> m_controller;
    Argomenti m_argomenti;
    bool m_accesso = false;
    bool m_caricando = false;
    QString m_email;
    bool m_sessioneNota = false;
    bool m_primoFotogramma = false;
    int m_avviati = 0;
};

} // namespace velimp
