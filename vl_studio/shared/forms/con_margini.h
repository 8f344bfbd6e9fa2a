#pragma once
// A widget wrapped in a plain box with the given margins.

#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>

namespace vl {

inline QWidget* conMargini(QWidget* child, QMargins margins)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->addWidget(child);
    return box;
}

} // namespace vl
