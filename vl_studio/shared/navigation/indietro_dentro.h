#pragma once
// Keeps the back action inside a nested view: while active and shown, a back step of the
// application (the shell's back, the edge swipe) calls `indietro` once instead of leaving the
// route, so a screen can go up one level inside its own view.
//
//   auto* dentro = new IndietroDentro(livello > 0, [this] { suUnLivello(); }, contenuto);

#include <QWidget>

#include <functional>

namespace velplat {
class Router;
}

namespace vl {

class IndietroDentro : public QWidget {
    Q_OBJECT

public:
    IndietroDentro(bool attivo, std::function<void()> indietro, QWidget* child, QWidget* parent = nullptr);
    ~IndietroDentro() override;

    bool attivo() const { return m_attivo; }
    void setAttivo(bool attivo) { m_attivo = attivo; }

    // The innermost active and shown one in `window`, or null.
    static IndietroDentro* inCorso(const QWidget* window);

private:
    friend bool ritornoDentroLaSezione(const QWidget*, velplat::Router*);

    bool m_attivo;
    std::function<void()> m_indietro;
};

// The first part of a back step: an active IndietroDentro in `context`'s window takes it, else
// the router pops a page pushed inside the section. True when one of them did.
bool ritornoDentroLaSezione(const QWidget* context, velplat::Router* router);

} // namespace vl
