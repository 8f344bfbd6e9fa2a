#pragma once
// A sealed copy, on the device, of every message's texts as last seen in the studio's export.
// Each pass over one table archives the texts present (new or changed) and fills in those the
// export lacks but the archive holds, then forgets messages no longer in the table.

#include "vl_studio/core/local_store/liste_salvate.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

namespace vl {

class DepositoLocale;

struct EsitoTestiArchivio {
    int riempite = 0;
};

// "content" and "admin_content", each only when it is a non-empty text.
nlohmann::ordered_json testiDellaRiga(const nlohmann::ordered_json& messaggio);

class ArchivioTestiNelDeposito {
public:
    // `deposito` must be open and outlive this object; the clock defaults to the system's.
    explicit ArchivioTestiNelDeposito(DepositoLocale& deposito, OrologioMs ora = {});

    // `messaggi` (a JSON array of message objects) is changed in place.
    QCoro::Task<EsitoTestiArchivio> unisci(nlohmann::ordered_json& messaggi, QString studioId, QString tabella);

    qint64 giro() const { return m_giro; }

private:
    DepositoLocale& m_deposito;
    OrologioMs m_ora;
    qint64 m_giro = 0;
};

} // namespace vl
