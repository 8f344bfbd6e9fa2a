#pragma once
// The dashboards' titled group, and the two small texts it often carries: the total shown as
// the group's action and the empty-state note.
//
//   new PanoramicaGruppo(tr("Revenue"), new PanoramicaTotale(euro), new PanoramicaDettagli(voci));

#include "vl_studio/shared/text/vel_testo.h"

#include <QWidget>

#include <optional>

namespace vl::overview {

class PanoramicaGruppo : public QWidget {
    Q_OBJECT
public:
    // Without `titolo` neither title nor `azione` is shown. The group owns both widgets.
    PanoramicaGruppo(const std::optional<QString>& titolo, QWidget* azione, QWidget* contenuto, QWidget* parent = nullptr);

    VelTesto* titolo() const { return m_titolo; }
    QWidget* azione() const { return m_azione; }
    QWidget* contenuto() const { return m_contenuto; }

private:
    VelTesto* m_titolo = nullptr;
    QWidget* m_azione = nullptr;
    QWidget* m_contenuto;
};

// A group's total: 17, semi-bold, primary text.
class PanoramicaTotale : public VelTesto {
    Q_OBJECT
public:
    explicit PanoramicaTotale(const QString& testo, QWidget* parent = nullptr);
};

// An empty-state note: secondary text, 17 (15 in the new look).
class PanoramicaVuoto : public VelTesto {
    Q_OBJECT
public:
    explicit PanoramicaVuoto(const QString& testo, QWidget* parent = nullptr);

private:
    void seguiAspetto();
};

} // namespace vl::overview
