#pragma once
// The loading skeleton of a list: grey rows of two bars (optionally after a round avatar),
// pulsing between full and 0.45 opacity while motion is allowed.

#include <QWidget>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

class VelSagome : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 16;
    static constexpr int kRiga = 60;
    static constexpr int kAvatar = 36;
    static constexpr int kDurataVerso = 1050; // ms each way

    explicit VelSagome(int righe = 4, bool avatar = false, QWidget* parent = nullptr);

    // The width of row i's first bar, as a fraction of the row's width after the avatar.
    static double frazione(int riga);

    int righe() const { return m_righe; }
    bool avatar() const { return m_avatar; }
    bool isPulsing() const { return m_pulse != nullptr; }
    double opacita() const { return m_opacita; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiornaPulsazione();

    int m_righe;
    bool m_avatar;
    double m_opacita = 1.0;
    QVariantAnimation* m_pulse = nullptr;
    VelThemeLink* m_theme;
};

} // namespace vl
