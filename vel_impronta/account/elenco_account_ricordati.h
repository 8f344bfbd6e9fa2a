#pragma once
// The remembered accounts above the sign-in form: a heading, one row per key (newest use
// first), then an "or" line. Tapping a row starts a quick sign-in; each row's menu forgets the
// account after a confirmation. While a sign-in runs, rows ignore taps and menus are disabled.
// Shows nothing without keys.

#include "vel_impronta/account/testi_account_ricordati.h"

#include <qcoro/qcorotask.h>

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QLabel;

namespace velimp {

class ElencoAccountRicordati final : public QWidget {
    Q_OBJECT
public:
    using Azione = std::function<void(const ChiaveImpronta& chiave)>;
    // The removal dialog: title, body, cancel and confirm labels; true only on confirm.
    using ChiediConferma =
        std::function<QCoro::Task<bool>(QString titolo, QString corpo, QString annulla, QString conferma)>;

    ElencoAccountRicordati(Azione entra, Azione dimentica, QWidget* parent = nullptr);

    void setDati(QList<ChiaveImpronta> chiavi, TestiAccountRicordati testi, std::optional<QString> chiaveInCorso);
    // Replaces the in-window dialog (tests, or the component kit's own dialog).
    void setChiediConferma(ChiediConferma chiedi);

    // Opens the removal dialog for `chiave` (the menu entry).
    QCoro::Task<> chiediDiTogliere(ChiaveImpronta chiave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* riga(const ChiaveImpronta& chiave);
    void ricostruisci();
    QCoro::Task<bool> dialogoNellaFinestra(QString titolo, QString corpo, QString annulla, QString conferma);

    Azione m_entra;
    Azione m_dimentica;
    ChiediConferma m_chiedi;
    QList<ChiaveImpronta> m_chiavi;
    TestiAccountRicordati m_testi;
    std::optional<QString> m_inCorso;
    QWidget* m_colonna = nullptr;
};

} // namespace velimp
