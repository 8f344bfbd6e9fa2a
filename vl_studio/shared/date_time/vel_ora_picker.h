#pragma once
// The kit's time picker: the chosen time as a heading, a grid of the 24 hours and one of the
// minutes in 5-minute steps (plus the initial minute when it is off that step), cancel / done.

#include <QTime>
#include <QWidget>

namespace vl {

class VelGriglia;
class VelPezzo;
class VelTastiDataOra;
class VelTestaDataOra;
class VelThemeLink;

class VelOraPicker : public QWidget {
    Q_OBJECT
public:
    explicit VelOraPicker(QTime initial, const QString& helpText = {}, QWidget* parent = nullptr);

    int ora() const { return m_ora; }
    int minuto() const { return m_minuto; }
    QTime scelta() const { return QTime(m_ora, m_minuto); }
    // The minute tiles offered, ascending.
    QList<int> minutiOfferti() const { return m_minuti; }

    VelGriglia* oreGrid() const { return m_ore; }
    VelGriglia* minutiGrid() const { return m_minutiGrid; }
    VelTastiDataOra* tasti() const { return m_tasti; }
    VelTestaDataOra* testa() const { return m_testa; }

Q_SIGNALS:
    void chosen(QTime time);
    void cancelled();

private:
    void refresh();

    int m_ora;
    int m_minuto;
    QList<int> m_minuti;
    VelTestaDataOra* m_testa;
    VelGriglia* m_ore;
    VelGriglia* m_minutiGrid;
    VelTastiDataOra* m_tasti;
    VelThemeLink* m_theme;
};

} // namespace vl
