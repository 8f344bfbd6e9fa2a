#pragma once
// Shows its child unchanged and owns a list of objects made for it (text controllers of a
// dialog's content, say): when it leaves the interface they are deleted, in list order.

#include <QObject>
#include <QWidget>

#include <memory>
#include <vector>

namespace vl {

class VelDisposeWithChild : public QWidget {
    Q_OBJECT
public:
    VelDisposeWithChild(std::vector<std::unique_ptr<QObject>> objects, QWidget* child, QWidget* parent = nullptr);
    ~VelDisposeWithChild() override;

    QWidget* child() const { return m_child; }

private:
    std::vector<std::unique_ptr<QObject>> m_objects;
    QWidget* m_child;
};

} // namespace vl
