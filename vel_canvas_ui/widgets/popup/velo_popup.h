#pragma once
// The veil behind a pop-up: the first press outside the pop-up closes it, and that press still
// reaches whatever lies beneath (a toolbar button, the canvas). Meant to fill the stack behind
// the pop-up; widgets stacked above it in the same parent (the pop-up itself) never close it.
//
// The press that closed a veil is remembered, so the control under it can tell that this very
// press has just closed a pop-up (a toolbar button of the open tool then does not reopen it):
//
//   void ToolButton::mousePressEvent(QMouseEvent* e) {
//       if (isCurrentTool && VeloPopup::premutaHaChiuso(e)) return;
//       ...
//
// GUI thread only.

#include <QWidget>

#include <functional>

class QMouseEvent;

namespace velui {

class VeloPopup : public QWidget {
    Q_OBJECT
public:
    explicit VeloPopup(std::function<void()> chiudi, QWidget* parent = nullptr);
    ~VeloPopup() override;

    // Empties the open veils, then calls each close action in opening order.
    static void chiudiTutti();
    // Whether `press` is the press that last closed a veil.
    static bool premutaHaChiuso(const QMouseEvent* press);
    // Whether a closing press is remembered (cleared by the next different press).
    static bool haPuntatoreDiChiusura();

    // Handles a press reaching `target`; false when it was not for this veil.
    bool riceviPremuta(const QWidget* target, QPointF globalPos);

private:
    bool sottoDiMe(const QWidget* target) const;

    std::function<void()> m_chiudi;
};

} // namespace velui
