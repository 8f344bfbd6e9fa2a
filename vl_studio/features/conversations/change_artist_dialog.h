#pragma once
// Handing a client conversation to one of the studio's artists: the studio's own relay, a
// portal artist's reassignment of the booking, or a guest artist's in a host studio (whose
// artists and booking paths are used then).
//
//   const bool cambiato = co_await showChangeArtistDialog(this, container, clientId,
//                                                         {.currentArtistSlug = slug, .crmData = crm});

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

struct ArtistaDaScegliere {
    QString identita; // "slug", else "id"; empty without both
    QString testo;    // "name", else "display_name", else "slug", else "id"
    bool operator==(const ArtistaDaScegliere&) const = default;
};

ArtistaDaScegliere artistaDaScegliere(const nlohmann::ordered_json& voce);
// The current artist when some entry has exactly that identity, else the first entry's.
QString identitaIniziale(const QList<ArtistaDaScegliere>& artisti, const std::optional<QString>& currentArtistSlug);

// The dialog's content: the artist drop-down.
class ChangeArtistPanel : public QWidget {
    Q_OBJECT
public:
    ChangeArtistPanel(QList<ArtistaDaScegliere> artisti, const QString& selezionata, QWidget* parent = nullptr);

    QString selezionata() const;
    // Set while the choice is being sent, so a second press sends nothing.
    bool inCorso() const { return m_inCorso; }
    void setInCorso(bool inCorso);

private:
    QList<ArtistaDaScegliere> m_artisti;
    bool m_inCorso = false;
    QComboBox* m_scelta;
};

struct ChangeArtistOpzioni {
    std::optional<QString> currentArtistSlug{};
    bool artistPortal = false;
    std::optional<QString> hostStudioId{};
    std::optional<nlohmann::ordered_json> crmData{};
};

// True when the server took the new artist; false without artists, when they could not be
// loaded, on cancel, or once `context` is gone.
QCoro::Task<bool> showChangeArtistDialog(QWidget* context, velplat::ProviderContainer& container, QString clientId,
                                         ChangeArtistOpzioni opzioni = {});

} // namespace vl::conversations
