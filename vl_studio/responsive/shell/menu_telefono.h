#pragma once
// The phone shell's menu sheet: the studio's name with the language picker, then every
// navigation entry that is not a bar place, grouped, as a grid of tiles.

#include "vl_studio/responsive/shell/voci_navigazione.h"

#include <QWidget>

#include <functional>

namespace vl {

class MenuTelefono : public QWidget {
    Q_OBJECT

public:
    // `sede` is the compact site switcher (may be null). `conti` gives each entry's badge.
    MenuTelefono(const QList<NavItem>& voci, const QString& nomeStudio, const QString& lingua,
                 std::function<int(const QString& path)> conti, QWidget* sede, QWidget* parent = nullptr);

Q_SIGNALS:
    // A tile was tapped: the sheet closes, then the shell goes to `path`.
    void sceltaVoce(const QString& path);
    void sceltaLingua(const QString& code);
};

} // namespace vl
