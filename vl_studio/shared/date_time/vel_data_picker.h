#pragma once
// The kit's day picker: a heading with the chosen day, the month with its previous and next
// buttons, the weekday names, the day grid, a "today" button and cancel / done. Days outside
// [first, last] cannot be chosen and the shown month never leaves the range.

#include <QDate>
#include <QWidget>

namespace vl {

class VelGriglia;
class VelPezzo;
class VelTastiDataOra;
class VelTastoPillola;
class VelTestaDataOra;
class VelTesto;
class VelThemeLink;

class VelDataPicker : public QWidget {
    Q_OBJECT
public:
    VelDataPicker(QDate initial, QDate first, QDate last, const QString& helpText = {}, QWidget* parent = nullptr);

    QDate scelto() const { return m_scelto; }
    // The first day of the shown month.
    QDate mese() const { return m_mese; }
    void sposta(int months);
    void scegli(QDate day);

    VelGriglia* griglia() const { return m_griglia; }
    VelPezzo* cella(int day) const;
    VelTastoPillola* previous() const { return m_prev; }
    VelTastoPillola* next() const { return m_next; }
    VelTastoPillola* today() const { return m_oggi; }
    VelTastiDataOra* tasti() const { return m_tasti; }
    VelTestaDataOra* testa() const { return m_testa; }
    QStringList weekdayNames() const;

Q_SIGNALS:
    void chosen(QDate day);
    void cancelled();

private:
    bool fuori(QDate day) const;
    void buildMonth();
    void refresh();

    QDate m_first;
    QDate m_last;
    QDate m_scelto;
    QDate m_mese;
    VelTestaDataOra* m_testa;
    VelTesto* m_meseLabel;
    VelTastoPillola* m_prev;
    VelTastoPillola* m_next;
    QList<VelTesto*> m_giorni;
    VelGriglia* m_griglia;
    VelTastoPillola* m_oggi;
    VelTastiDataOra* m_tasti;
    VelThemeLink* m_theme;
};

} // namespace vl
