#pragma once
// Widths the user sets by dragging the edge of a side navigation: one per section (named by
// the section's displayed title) and one for the shell's main menu. Each is clamped to its
// range and kept for the signed-in account under "left_nav_width_" and its name.
//
//   auto& larghezza = container.readNotifier(leftNavWidthProvider(titolo));
//   larghezza.resize(+10);   // clamped, stored when it changed
//   larghezza.reimposta();   // back to the start width

#include "platform/state/notifier.h"

#include <QString>

namespace vl {

class LeftNavWidthNotifier : public velplat::Notifier<double> {
public:
    explicit LeftNavWidthNotifier(const QString& nome, double partenza = 250, double minima = 220,
                                  double massima = 420);

    // The stored width (clamped) when there is one, else the start width. A stored value out
    // of range is left as it is until the next change.
    double build(velplat::Ref& ref) override;

    // Width + distance, clamped; stored when it differs from the current width.
    void resize(double distanza);
    // Back to the start width, stored.
    void reimposta();

    double larghezza() const { return state(); }
    QString chiave() const { return m_chiave; }
    double partenza() const { return m_partenza; }
    double minima() const { return m_minima; }
    double massima() const { return m_massima; }

private:
    QString m_chiave;
    double m_partenza;
    double m_minima;
    double m_massima;
};

inline const QString kLeftNavWidthPrefix = QStringLiteral("left_nav_width");
inline const QString kMenuPrincipale = QStringLiteral("menu_principale");

// A section's docked navigation: 250, 220 to 420.
inline const velplat::NotifierProviderFamily<LeftNavWidthNotifier, QString>
    leftNavWidthProvider(QStringLiteral("left_nav_width"));

// The shell's main menu: 230, 200 to 320.
inline const velplat::NotifierProvider<LeftNavWidthNotifier> mainNavWidthProvider(
    QStringLiteral("left_nav_width_menu_principale"),
    [] { return std::make_unique<LeftNavWidthNotifier>(kMenuPrincipale, 230, 200, 320); });

} // namespace vl
