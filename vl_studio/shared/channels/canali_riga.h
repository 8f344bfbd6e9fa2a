#pragma once
// One row of a settings-style list: a title (red when it is a danger row) with an optional
// subtitle, then an optional value text, an optional trailing control and, for a tappable row
// without a trailing control, a chevron. With a tap callback the whole row is one button;
// without one it is inert. A row that asks to wrap and has a trailing control moves that
// control under the texts, in a horizontally scrolling strip, when narrower than 520.

#include <QAbstractButton>

#include <functional>
#include <optional>

class QScrollArea;

namespace vl {
class VelTesto;
class VelThemeLink;
}

namespace vl::canali {

struct CanaliRigaDati {
    QString title;
    bool wrapSotto = false; // wrap the trailing control below the texts when narrow
    bool pericolo = false;  // a danger row: red title
    std::optional<QString> subtitle{};
    std::optional<QString> valore{};
    QWidget* trailing = nullptr; // taken
    std::function<void()> onTap{};
};

class CanaliRiga : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kStrettaSotto = 520;
    static constexpr int kAltezzaMinima = 52;
    static constexpr int kVerticale = 8;
    static constexpr int kSpazio = 12;
    static constexpr int kValoreMassimo = 280;
    static constexpr int kChevron = 18;
    static constexpr int kChevronSpazio = 4;

    explicit CanaliRiga(CanaliRigaDati dati, QWidget* parent = nullptr);

    bool isTappable() const { return static_cast<bool>(m_onTap); }
    // Whether the current width puts the trailing control under the texts.
    bool isStretta() const { return m_stretta; }
    bool haChevron() const;
    VelTesto* titolo() const { return m_titolo; }
    VelTesto* sottotitolo() const { return m_sottotitolo; }
    VelTesto* valore() const { return m_valore; }
    QWidget* trailing() const { return m_trailing; }
    // The horizontal strip holding the trailing control in the narrow layout (else null).
    QScrollArea* striscia() const { return m_striscia; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;

private:
    bool strettaPer(int width) const;
    int testiAltezza(int width) const;
    int valoreLarghezza() const;
    int disponi(int width, bool apply);
    int misura(int width) const;
    void metti(bool stretta);

    VelTesto* m_titolo;
    VelTesto* m_sottotitolo = nullptr;
    VelTesto* m_valore = nullptr;
    QWidget* m_trailing;
    QScrollArea* m_striscia = nullptr;
    bool m_wrap;
    bool m_stretta = false;
    std::function<void()> m_onTap;
    VelThemeLink* m_theme;
};

} // namespace vl::canali
