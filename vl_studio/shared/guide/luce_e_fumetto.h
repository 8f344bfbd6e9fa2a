#pragma once
// The guide's layer ("guida_velo") over the section page: a veil with a lit window around the
// current step's target (the spotlight) and the card. It swallows every press, so the page
// below (the spotlit widget included) receives none. The spotlight follows the target when it
// or anything around it moves or resizes (scrolling included).

#include "vl_studio/shared/guide/carta_guida.h"
#include "vl_studio/shared/guide/passo_guida.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

// The first widget below `radice` (depth first, children in order) whose object name is
// `key`, skipping the guide's own layer and explicitly hidden subtrees; null when none.
QWidget* trovaBersaglioGuida(QWidget* radice, const QString& key);

class LuceEFumetto : public QWidget {
    Q_OBJECT
public:
    // `guida` is the widget whose subtree holds the targets; the layer is its child.
    LuceEFumetto(QWidget* guida, const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni);

    // Shows another step: a new card, then the target is found, scrolled into view and
    // measured after the frame.
    void setPasso(const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni);

    // The measured target rectangle in the layer's coordinates (clipped to the layer), before
    // growing; none without a spotlight.
    std::optional<QRect> luceMisurata() const { return m_luce; }
    // The spotlight as drawn: the measured rectangle grown by 6 on every side.
    std::optional<QRect> luce() const;
    CartaGuida* carta() const { return m_carta; }
    QWidget* bersaglio() const { return m_bersaglio; }

    static constexpr double kOpacitaVelo = 0.32;
    static constexpr double kRaggioLuce = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dopoIlFrame(bool conScorrimento);
    void segui(QWidget* bersaglio);
    void scorriFinoA(QWidget* bersaglio);
    void misura();
    void piazzaCarta();

    QPointer<QWidget> m_guida;
    PassoGuida m_passo;
    std::optional<QRect> m_luce;
    CartaGuida* m_carta = nullptr;
    QPointer<QWidget> m_bersaglio;
    std::vector<QPointer<QWidget>> m_osservati;
    QMetaObject::Connection m_morte;
    std::vector<QVariantAnimation*> m_scorrimenti;
    int m_generazione = 0;
    VelThemeLink* m_theme;
};

} // namespace vl
