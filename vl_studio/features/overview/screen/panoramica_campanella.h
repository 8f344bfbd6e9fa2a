#pragma once
// The notices bell of the overview header: how many things wait for the studio, and the
// notices dialog that lists them and leads to where each is done.
//
//   auto* bell = new vl::PanoramicaCampanella(container);
//   bell->setConti(conti);    // the to-do counts, whenever they change

#include <QAbstractButton>
#include <QPointer>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

// The to-do counts the bell adds up (the studio-to-studio requests it reads itself).
struct AvvisiConti {
    int daChiudere = 0;
    int nonLetti = 0;
    // The unread total is still being worked out: it counts for nothing yet.
    bool nonLettiInAttesa = false;
    int sottoScorta = 0;
    int accordoScuola = 0; // 1 while the school agreement waits
    int emailFerme = 0;    // 1 while client e-mails are held back

    bool operator==(const AvvisiConti&) const = default;
};

// Everything that waits: the counts plus the requests.
int numeroAvvisi(const AvvisiConti& conti, int richieste);
// The badge text: the number, "9+" above nine.
QString testoBadge(int numero);

class PanoramicaCampanella : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanoramicaCampanella(velplat::ProviderContainer& container, QWidget* parent = nullptr);

    void setConti(const AvvisiConti& conti);
    const AvvisiConti& conti() const { return m_conti; }
    int numero() const;
    velplat::ProviderContainer& container() const { return m_container; }
    // The badge ("panoramica_campanella_numero"), shown only above 0.
    QWidget* badge() const { return m_badge; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void contiCambiati();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiorna();

    velplat::ProviderContainer& m_container;
    AvvisiConti m_conti;
    int m_richieste = 0;
    QWidget* m_badge;
    VelThemeLink* m_tema;
};

// Opens the notices dialog over `place`, following the bell's counts while it is open.
void mostraAvvisi(PanoramicaCampanella* campanella);

} // namespace vl::overview
