#pragma once
// One section of an agent editor: a full-width card with an icon badge, the title, an info
// mark that explains the section, an optional trailing control, then the section's content.

#include <QRgb>
#include <QWidget>

#include <optional>

namespace vl {

class VelAgentSectionCard : public QWidget {
    Q_OBJECT
public:
    // Takes `content` and `trailing` (either may be null).
    VelAgentSectionCard(const QString& icon, const QString& title, const QString& info, QWidget* content,
                        QWidget* trailing = nullptr, QWidget* parent = nullptr);
};

// A line of advice: a coloured dot when `dot` is given, else the icon; then the text.
class VelAgentHintCard : public QWidget {
    Q_OBJECT
public:
    VelAgentHintCard(const QString& text, const QString& icon, std::optional<QRgb> dot = std::nullopt,
                     QWidget* parent = nullptr);

    bool showsDot() const { return m_dot.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QRgb> m_dot;
};

} // namespace vl
