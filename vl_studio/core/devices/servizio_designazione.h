#pragma once
// Designating this device as the studio's principal in the roster. The settings ask for it only
// after the user confirmed it; on success they mark the role principale.

#include "vl_studio/core/devices/http_trasporto_roster.h"
#include "vl_studio/core/devices/riga_roster.h"

namespace vl {

class RosterRifiutoException;

struct EsitoDesignazione {
    QList<RigaRoster> roster;
};

class ServizioDesignazione {
public:
    // `trasporto` must outlive the service.
    explicit ServizioDesignazione(HttpTrasportoRoster& trasporto);

    // A blank id: RosterChiusoException rareveDconosciuto. An answer without "principale" true:
    // RosterRifiutoException "designazione_non_confermata". Refusals as the roster's.
    QCoro::Task<EsitoDesignazione> designa(QString deviceId);

private:
    HttpTrasportoRoster& m_trasporto;
};

// The text key of the message that explains a refused designation.
QString chiaveRifiutoDesignazione(const RosterRifiutoException& rifiuto);

} // namespace vl
