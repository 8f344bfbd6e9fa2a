#pragma once
// The guide's card ("guida_carta"): the progress and a skip button, the step's title and body,
// one dot per step, back (from the second step on) and next or done.

#include "vl_studio/shared/guide/passo_guida.h"

#include <QWidget>

#include <functional>

namespace vl {

class VelTastoPillola;
class VelTesto;
class VelThemeLink;

struct AzioniCartaGuida {
    std::function<void()> avanti;
    std::function<void()> chiudi;
    std::function<void()> indietro; // empty on the first step
};

class CartaGuida : public QWidget {
    Q_OBJECT
public:
    CartaGuida(const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni, QWidget* parent = nullptr);

    int indice() const { return m_indice; }
    int totale() const { return m_totale; }
    VelTesto* titolo() const { return m_titolo; }
    VelTesto* corpo() const { return m_corpo; }
    VelTesto* progresso() const { return m_progresso; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_indice;
    int m_totale;
    VelTesto* m_progresso;
    VelTesto* m_titolo;
    VelTesto* m_corpo;
    VelThemeLink* m_theme;
};

// The progress dots: 6 × 6, 5 apart, the current one in the accent colour.
class PuntiGuida : public QWidget {
    Q_OBJECT
public:
    PuntiGuida(int indice, int totale, QWidget* parent = nullptr);

    static constexpr int kLato = 6;
    static constexpr int kPasso = 5;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_indice;
    int m_totale;
    VelThemeLink* m_theme;
};

} // namespace vl
