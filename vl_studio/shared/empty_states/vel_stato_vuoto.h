#pragma once
// What a list shows when it has nothing: an icon in a softly breathing halo, a title, an
// optional line of explanation, an optional action button and optional numbered steps telling
// how to fill the list. The halo breathes four passes (9.6 s) when first shown and after a
// change of theme or of the reduced-motion setting, then rests; with reduced motion it stays
// at rest.

#include <QAbstractButton>
#include <QScrollArea>
#include <QStringList>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

struct VelStatoVuotoDati {
    QString icona;
    QString titolo;
    std::optional<QString> testo;
    std::optional<QString> etichettaAzione;
    QString iconaAzione = QStringLiteral("arrow_forward");
    std::function<void()> onAzione;
    QStringList passi;
    bool compatto = false;
};

// The halo: an outer circle that grows and fades as it breathes out, an inner circle and the
// icon, lifted a little at the top of each breath.
class VelAlone : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLato = 112;
    static constexpr int kDurataPassata = 2400; // ms
    static constexpr int kPassate = 4;

    explicit VelAlone(const QString& icona, QWidget* parent = nullptr);

    // The eased breath, 0 at rest.
    double respiro() const { return m_e; }
    double outerDiameter() const { return 84 + 28 * m_e; }
    double outerOpacity() const { return 0.10 - 0.07 * m_e; }
    bool isBreathing() const;
    // Starts the breathing when motion is allowed and it rests at its start; with reduced
    // motion, stops it where it is.
    void respira();

    QSize sizeHint() const override { return {kLato, kLato}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_icona;
    double m_e = 0;
    bool m_shown = false;
    QVariantAnimation* m_animation = nullptr;
    VelThemeLink* m_theme;
};

class VelStatoVuoto : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kLarghezzaMassima = 380;

    explicit VelStatoVuoto(VelStatoVuotoDati dati, QWidget* parent = nullptr);

    const VelStatoVuotoDati& dati() const { return m_dati; }
    VelAlone* alone() const { return m_alone; }
    // The space above and below the column (40, or 20 when compact).
    int spazioVerticale() const;

private:
    VelStatoVuotoDati m_dati;
    VelAlone* m_alone;
};

// The filled pill button of the empty state.
class VelTastoStatoVuoto : public QAbstractButton {
    Q_OBJECT
public:
    VelTastoStatoVuoto(const QString& label, const QString& icon, QWidget* parent = nullptr);

    QString iconName() const { return m_icon; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    VelThemeLink* m_theme;
};

} // namespace vl
