#pragma once
// The lock wrapper around all routed content. It never hides or blocks the content: it tells
// the controller whether a session is open and, while one is, offers at the bottom edge to turn
// biometric confirmation on, until the person has answered once.

#include "vel_impronta/lock/testi_impronta.h"

#include <QPointer>
#include <QWidget>

class QFrame;

namespace velimp {

class ImprontaController;

class BloccoImpronta final : public QWidget {
    Q_OBJECT
public:
    // Takes `figlio` (shown unchanged, filling the wrapper).
    BloccoImpronta(ImprontaController* controller, TestiImpronta testi, QWidget* figlio, QWidget* parent = nullptr);

    // The session's facts; the controller hears them after the next frame when they changed.
    void setSessione(bool aperta, bool caricando);
    // Moves the listener to another controller.
    void setController(ImprontaController* controller);
    void setTesti(TestiImpronta testi);

    // The offer card ("impronta.proposta"), visible only while offered.
    QFrame* proposta() const { return m_proposta; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFrame* costruisciProposta();
    void riferisciSessione();
    void refresh();
    void posizionaProposta();

    QPointer<ImprontaController> m_controller;
    TestiImpronta m_testi;
    QWidget* m_figlio;
    QFrame* m_proposta = nullptr;
    bool m_aperta = false;
    bool m_caricando = false;
    bool m_riferita = false;
};

} // namespace velimp
