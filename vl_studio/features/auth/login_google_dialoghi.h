#pragma once
// The two questions of a Google sign-in on the sign-in screen, and the Google mark of its
// button. The registration question asks a new Google user for the studio name and the
// privacy consent; the studio choice lists the studios the back end proposes when the e-mail
// already has an account or belongs to several. Both answer nothing when closed.
//
//   const std::optional<QString> nome = co_await vl::RegistrazioneSocialDialog::mostra(this, dati);
//   const std::optional<vl::StudioProposto> s = co_await vl::SceltaStudioDialog::mostra(this, richiesta);

#include "vl_studio/core/api/scelta_studio_richiesta.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl::auth {

class RegistrazioneSocialDialog {
public:
    struct Dati {
        QString email;
        QString suggestedName;
        bool consensoIniziale = false;
        // Opens the privacy policy from the consent row.
        std::function<void()> apriPrivacy;
    };
    // Key "social-signup-dialog"; a tap outside does not close it. The trimmed studio name.
    static QCoro::Task<std::optional<QString>> mostra(QWidget* contesto, Dati dati);
};

class SceltaStudioDialog {
public:
    // Key "scelta-studio-dialog"; one button "scelta-studio-<id>" per proposed studio.
    static QCoro::Task<std::optional<StudioProposto>> mostra(QWidget* contesto, SceltaStudioRichiesta richiesta);
};

// The four-colour Google G, drawn in its 48-unit design square scaled to `size`.
class SimboloGoogle final : public QWidget {
    Q_OBJECT
public:
    explicit SimboloGoogle(int size = 20, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The mark alone on a transparent square (a button's icon).
    static QPixmap immagine(int size, qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};

} // namespace vl::auth
