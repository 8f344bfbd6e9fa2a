#pragma once
// A connection that is announced but not available yet: a small "coming soon" pill in the accent
// colour and, below it, what the connection will bring. Key "in_arrivo_" + name.

#include <QWidget>

namespace vl {

class RiquadroInArrivo : public QWidget {
    Q_OBJECT

public:
    explicit RiquadroInArrivo(const QString& nome, QWidget* parent = nullptr);
};

} // namespace vl
