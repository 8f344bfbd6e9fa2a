#pragma once
// A failure shown the same way everywhere: PannelloErrore takes the place of content that
// could not be loaded, RigaErrore is one line inside a form or card. Both show the readable
// phrase (never the raw text) with an icon for its kind, and a button that sends the failure
// to support once.

#include "vl_studio/core/errors/errore_leggibile.h"

#include <QAbstractButton>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace vl {

class SegnalazioneSupporto;
class VelThemeLink;

// The support report sender of the running application (from the back end's client); without
// one, a send fails and says so.
void setSegnalazioneSupporto(std::shared_ptr<SegnalazioneSupporto> segnalazione);

// The kind's icon name: rete -> cloud off; scaduta, permesso -> lock; the rest -> error outline.
QString iconaDelGenere(GenereErrore genere);

enum class StatoInvio { fermo, inCorso, inviato };

// The support button: idle, sending, sent (then disabled for good).
class VelTastoSupporto : public QAbstractButton {
    Q_OBJECT
public:
    VelTastoSupporto(std::optional<QString> dove, std::exception_ptr errore, int iconSize, QWidget* parent = nullptr);

    StatoInvio stato() const { return m_stato; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void invia();
    void setStato(StatoInvio stato);

    std::optional<QString> m_dove;
    std::exception_ptr m_errore;
    int m_iconSize;
    StatoInvio m_stato = StatoInvio::fermo;
    VelThemeLink* m_theme;
};

class PannelloErrore : public QWidget {
    Q_OBJECT
public:
    PannelloErrore(std::exception_ptr errore, std::optional<QString> dove = std::nullopt,
                   std::function<void()> onRetry = {}, QWidget* parent = nullptr);

private:
    void refresh();

    ErroreLeggibile m_leggibile;
    QLabel* m_icona;
    QLabel* m_frase;
    VelThemeLink* m_theme;
};

class RigaErrore : public QWidget {
    Q_OBJECT
public:
    RigaErrore(std::exception_ptr errore, std::optional<QString> dove = std::nullopt, QWidget* parent = nullptr);

private:
    void refresh();

    ErroreLeggibile m_leggibile;
    QLabel* m_icona;
    QLabel* m_frase;
    VelThemeLink* m_theme;
};

} // namespace vl
