#pragma once
// The row of a call in progress: a mute toggle, hang up and a speaker toggle, spread evenly.
// Keys are the panel's prefix followed by "_muto", "_riaggancia" and "_altoparlante". The
// owner turns the requests into the call's actions and sets the toggles from the call.

#include <QWidget>

namespace vl::conversations {

class TastoChiamata;

class ControlliChiamata : public QWidget {
    Q_OBJECT
public:
    explicit ControlliChiamata(const QString& prefisso, QWidget* parent = nullptr);

    // Mute works only once the conversation runs; hang up and speaker always.
    void imposta(bool muto, bool altoparlante, bool mutoAbilitato);

    TastoChiamata* tastoMuto() const { return m_muto; }
    TastoChiamata* tastoRiaggancia() const { return m_riaggancia; }
    TastoChiamata* tastoAltoparlante() const { return m_altoparlante; }

Q_SIGNALS:
    void mutoRichiesto();
    void riagganciaRichiesto();
    void altoparlanteRichiesto();

private:
    TastoChiamata* m_muto;
    TastoChiamata* m_riaggancia;
    TastoChiamata* m_altoparlante;
};

} // namespace vl::conversations
