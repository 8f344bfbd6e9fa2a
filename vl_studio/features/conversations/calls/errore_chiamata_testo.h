#pragma once
// The text of a refused call request: the phrase for its reason and, only when the user asks,
// the back end's trace (detail and code). The trace is never shown unasked.

#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"

#include "vel_kit/i18n/s.h"

#include <QWidget>

class QLabel;

namespace vl {
class VelTastoPopup;
}

namespace vl::conversations {

class ErroreChiamataTesto : public QWidget {
    Q_OBJECT
public:
    explicit ErroreChiamataTesto(ErroreChiamataWa errore, QWidget* parent = nullptr);

    static QString testoErrore(const S& testi, MotivoNoChiamata motivo);

    bool dettagliVisibili() const { return m_dettagliVisibili; }

private:
    void mostraDettagli();

    ErroreChiamataWa m_errore;
    bool m_dettagliVisibili = false;
    VelTastoPopup* m_tastoDettagli = nullptr;
    QLabel* m_dettagli = nullptr;
};

} // namespace vl::conversations
