#pragma once
// The overview's figures could not be loaded: the shared error panel, labelled with the
// overview's area, whose retry reloads them.

#include <QWidget>

#include <exception>
#include <functional>

namespace vl::overview {

class OverviewErrorView : public QWidget {
    Q_OBJECT
public:
    OverviewErrorView(std::exception_ptr errore, std::function<void()> riprova, QWidget* parent = nullptr);

    std::exception_ptr errore() const { return m_errore; }

private:
    std::exception_ptr m_errore;
};

} // namespace vl::overview
