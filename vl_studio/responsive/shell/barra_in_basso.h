#pragma once
// The phone shell's bottom bar: overview, conversations, calendar, appointments and the menu.
// Each place is an icon with a count badge above a small label.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace vl {

class VelThemeLink;

// An icon at 24 px with a count badge over its top-end corner ("9+" from 10).
void paintIconaConNumero(QPainter& painter, QWidget* context, const QPointF& topLeft, const QString& icon,
                         const QColor& colour, int count);

class VoceBarraInBasso : public QAbstractButton {
    Q_OBJECT

public:
    VoceBarraInBasso(const QString& key, const QString& icon, const QString& iconaPiena, QWidget* parent = nullptr);

    void setLabel(const QString& label, const QString& tooltip);
    QString label() const { return m_label; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setCount(int count);
    int count() const { return m_count; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_iconaPiena;
    QString m_label;
    bool m_selected = false;
    int m_count = 0;
    VelThemeLink* m_theme;
};

class BarraInBasso : public QWidget {
    Q_OBJECT

public:
    explicit BarraInBasso(QWidget* parent = nullptr);

    // Labels from the current texts; the current place; the badges.
    void aggiorna(int current, const QList<int>& counts);
    VoceBarraInBasso* voce(int index) const { return m_voci.value(index); }

Q_SIGNALS:
    void toccata(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<VoceBarraInBasso*> m_voci;
};

} // namespace vl
