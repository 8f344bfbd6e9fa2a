#pragma once
// The kit's one-of-several choice: a rounded grey track with a few labelled segments; the
// selected one is raised as a light pill. It keeps no selection of its own: a tap on an
// unselected segment reports that segment's value, and the screen passes the new value back.
//
//   auto* tema = new VelSceltaSegmenti<ThemeMode>(
//       {{ThemeMode::light, tr("Light")}, {ThemeMode::dark, tr("Dark")}}, modo,
//       [this](ThemeMode m) { scegli(m); });
//   ... tema->setSelezionato(m);

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QVariantAnimation;

namespace vl {

class VelThemeLink;

template<typename T>
struct VelSegmento {
    VelSegmento(T v, QString e, QString k = {})
        : valore(std::move(v))
        , etichetta(std::move(e))
        , chiave(std::move(k))
    {
    }

    T valore;
    QString etichetta;
    QString chiave; // the object name of the segment's tap area, when given
};

// One segment's tap area: the whole height of the control, the pill inside it.
class VelSegmentoTasto : public QAbstractButton {
    Q_OBJECT
public:
    VelSegmentoTasto(const QString& etichetta, const QString& chiave, QWidget* parent = nullptr);

    void setSelezionato(bool selezionato);
    bool isSelezionato() const { return m_selezionato; }
    // The label as drawn at the current width (ends in "…" when cut).
    QString etichettaMostrata() const;
    QFont labelFont() const;
    QRgb pillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    bool m_selezionato = false;
    double m_mix = 0; // 1: selected look
    QVariantAnimation* m_animation;
    VelThemeLink* m_theme;
};

// The value-free part: labels, selection flags, taps by index.
class VelSceltaSegmentiBase : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTrackInset = 5.5;
    static constexpr int kRowInset = 3;

    QList<VelSegmentoTasto*> segmenti() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // An unselected segment was tapped.
    void segmentoToccato(int index);

protected:
    explicit VelSceltaSegmentiBase(QWidget* parent);
    void costruisci(const std::vector<std::pair<QString, QString>>& etichetteChiavi);
    void segna(const std::vector<bool>& selezionati);
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    VelThemeLink* m_theme;
};

template<typename T>
class VelSceltaSegmenti : public VelSceltaSegmentiBase {
public:
    VelSceltaSegmenti(std::vector<VelSegmento<T>> segmenti, T selezionato, std::function<void(const T&)> onCambia,
                      QWidget* parent = nullptr)
        : VelSceltaSegmentiBase(parent)
        , m_segmenti(std::move(segmenti))
        , m_selezionato(std::move(selezionato))
        , m_onCambia(std::move(onCambia))
    {
        std::vector<std::pair<QString, QString>> labels;
        for (const VelSegmento<T>& s : m_segmenti)
            labels.emplace_back(s.etichetta, s.chiave);
        costruisci(labels);
        aggiorna();
        QObject::connect(this, &VelSceltaSegmentiBase::segmentoToccato, this, [this](int index) {
            if (m_onCambia && index >= 0 && index < static_cast<int>(m_segmenti.size()))
                m_onCambia(m_segmenti[static_cast<size_t>(index)].valore);
        });
    }

    void setSelezionato(T valore)
    {
        m_selezionato = std::move(valore);
        aggiorna();
    }
    const T& selezionato() const { return m_selezionato; }

private:
    void aggiorna()
    {
        std::vector<bool> flags;
        for (const VelSegmento<T>& s : m_segmenti)
            flags.push_back(s.valore == m_selezionato);
        segna(flags);
    }

    std::vector<VelSegmento<T>> m_segmenti;
    T m_selezionato;
    std::function<void(const T&)> m_onCambia;
};

} // namespace vl
