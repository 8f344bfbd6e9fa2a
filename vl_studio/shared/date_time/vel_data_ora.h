#pragma once
// Asking for a day or a time of day. In the new look (or with sempreNuovo) the kit's own
// compact pickers open; in the classic look Qt's calendar and time field in a kit dialog. Each
// is an in-window dialog: a click outside, Escape and cancel give no value.
//
//   std::optional<QDate> day = co_await showVelData(this, today, today, today.addYears(1));
//   std::optional<QTime> at = co_await showVelOra(this, QTime(14, 0), {.helpText = tr("Start")});

#include <QDate>
#include <QTime>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class VelTastoPillola;
class VelTesto;
class VelThemeLink;

struct VelDataOraOpzioni {
    QString helpText{};
    bool sempreNuovo = false;
};

QCoro::Task<std::optional<QDate>> showVelData(QWidget* context, QDate initial, QDate first, QDate last,
                                              VelDataOraOpzioni opzioni = {});
QCoro::Task<std::optional<QTime>> showVelOra(QWidget* context, QTime initial, VelDataOraOpzioni opzioni = {});

// `initial` moved into [first, last].
QDate velDataNelRange(QDate initial, QDate first, QDate last);

// The frame of both pickers: the surface colour, radius 20, at most 344 px wide (more with a
// larger text scale), 20 px inside at the sides and top and 14 at the bottom.
class VelFinestraDataOra : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 344;

    explicit VelFinestraDataOra(QWidget* content, QWidget* parent = nullptr);
    int maxWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

// The heading: a small label (13 px medium, secondary), 2 px, a large value (bold, -0.3).
class VelTestaDataOra : public QWidget {
    Q_OBJECT
public:
    VelTestaDataOra(const QString& label, double valueSize, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    VelTesto* m_label;
    VelTesto* m_value;
};

// Cancel ("vel_data_ora_annulla") and done ("vel_data_ora_fatto"), right-aligned, 8 px apart.
class VelTastiDataOra : public QWidget {
    Q_OBJECT
public:
    explicit VelTastiDataOra(QWidget* parent = nullptr);
    VelTastoPillola* cancel() const { return m_cancel; }
    VelTastoPillola* done() const { return m_done; }

Q_SIGNALS:
    void cancelled();
    void confirmed();

private:
    VelTastoPillola* m_cancel;
    VelTastoPillola* m_done;
};

} // namespace vl
