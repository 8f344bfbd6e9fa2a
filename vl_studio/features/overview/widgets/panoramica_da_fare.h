#pragma once
// A to-do group: rows of things that wait (an icon, a label, how many, a chevron), each opening
// its place when tapped; the group's total beside the title, or a reassuring note when nothing
// waits. Counts still loading show an en dash and add nothing to the total.

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <vector>

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

struct PanoramicaRiga {
    // A VelIcone name.
    QString icona{};
    QString etichetta{};
    int numero = 0;
    std::function<void()> onTap{};
    QString chiave{};
    bool inAttesa = false;
};

// One row, a button bearing the row's key.
class PanoramicaRigaDaFare : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanoramicaRigaDaFare(PanoramicaRiga riga, QWidget* parent = nullptr);

    // "–" while the count loads, else the number.
    QString testoConteggio() const;
    // Whether the count is drawn in primary text (a number above 0 that is not loading).
    bool conteggioInEvidenza() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PanoramicaRiga m_riga;
    VelThemeLink* m_tema;
};

class PanoramicaDaFare : public QWidget {
    Q_OBJECT
public:
    PanoramicaDaFare(const QString& titolo, std::vector<PanoramicaRiga> righe, const QString& vuoto, QWidget* parent = nullptr);

    // The sum of the counts that are not loading.
    static int totale(const std::vector<PanoramicaRiga>& righe);
};

} // namespace vl::overview
