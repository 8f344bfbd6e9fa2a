#pragma once
// The section guide: wraps a section's page and, on request, lays a three-step tour over it
// (veil, spotlight on the step's target, card). It opens only when asked (the page header's
// guide button or overflow entry, found through AmbitoGuida), always from the first step;
// closing it records per studio that the section's guide was seen.
//
//   auto* guida = new GuidaDiSezione(QStringLiteral("finanza"), passiGuidaSezione(QStringLiteral("finanza")),
//                                    paginaFinanza);
//
// UI thread only.

#include "vl_studio/shared/guide/passo_guida.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace vl {

class LuceEFumetto;

class GuidaDiSezione : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (the section's page). Installs the page header's guide lookup, so a header
    // inside the page offers the tour.
    GuidaDiSezione(QString sectionId, std::vector<PassoGuida> passi, QWidget* child, QWidget* parent = nullptr);

    QString sectionId() const { return m_sectionId; }
    const std::vector<PassoGuida>& passi() const { return m_passi; }
    QWidget* child() const { return m_child; }
    bool isAperta() const { return m_aperta; }
    int indice() const { return m_indice; }
    // The layer while the tour is drawn, else null.
    LuceEFumetto* strato() const { return m_strato; }

    // Shows the tour from its first step.
    void riapri();
    // The next step; on the last one, closes the tour.
    void avanti();
    void indietro();
    // Hides the tour at once, then stores the seen mark.
    void chiudi();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void cambiata();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mostra();

    QString m_sectionId;
    std::vector<PassoGuida> m_passi;
    QPointer<QWidget> m_child;
    QPointer<LuceEFumetto> m_strato;
    bool m_aperta = false;
    int m_indice = 0;
};

// The inherited scope of the guide: what the widgets of a wrapped page reach it by.
class AmbitoGuida {
public:
    AmbitoGuida() = delete;

    // The nearest guide among `widget`'s ancestors, or null.
    static GuidaDiSezione* guidaDi(const QWidget* widget);
    // Its reopen action, or an empty function when no guide encloses `widget`.
    static std::function<void()> di(const QWidget* widget);
};

} // namespace vl
