#pragma once
// The guided tour's persona, Livia: her header and speech bubbles, the persona pop-up that
// narrates a step (with the example consent page or a picture for some steps, and the buttons
// that move the tour), and the pop-up that asks a returning visitor whether to resume.
// The pop-ups only answer the visitor's choice; the tour overlay applies it.
//
//   std::optional<vl::EsitoLivia> esito = co_await vl::apriLivia(this, tappa, tappa.id == "ciao");
//
// UI thread only.

#include "vl_studio/core/demo/giro_guidato.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class VelThemeLink;

struct EsitoLivia {
    QString scelta; // "avanti", "indietro", "ferma" or "scelta"
    std::optional<ComeLavori> come;

    static EsitoLivia conScelta(ComeLavori come) { return {QStringLiteral("scelta"), come}; }
    bool operator==(const EsitoLivia&) const = default;
};

enum class SceltaRiprendi { riprendi, daCapo, mai };
// "SceltaRiprendi." followed by the value's name.
QString testoSceltaRiprendi(SceltaRiprendi scelta);

// The persona's header row: a round avatar with her initial, her name and the line below it.
class TestaLivia : public QWidget {
    Q_OBJECT
public:
    explicit TestaLivia(QWidget* parent = nullptr);
};

// One speech bubble, only as wide as its text needs.
class FumettoLivia : public QWidget {
    Q_OBJECT
public:
    explicit FumettoLivia(const QString& testo, QWidget* parent = nullptr);
    QString testo() const { return m_testo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_testo;
    VelThemeLink* m_theme;
};

// The address of the example consent page in a language, for the tour's client.
QString paginaConsensoProva(const QString& lingua);
// The language of the current text table, cut at "-" or "_".
QString linguaDelConsenso();

// Opens an address in the system browser; true when it opened. Replaceable in tests.
using ApriIndirizzo = std::function<bool(const QString& indirizzo)>;
void setApriIndirizzo(ApriIndirizzo apri);
bool apri(const QString& indirizzo);

// The persona pop-up of a step; none when closed without a button.
QCoro::Task<std::optional<EsitoLivia>> apriLivia(QWidget* context, TappaGiro tappa, bool primo);
// The resume pop-up; none when closed without a choice.
QCoro::Task<std::optional<SceltaRiprendi>> apriRiprendi(QWidget* context);

} // namespace vl
