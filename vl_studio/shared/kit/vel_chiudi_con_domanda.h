#pragma once
// Keeps a panel from losing typed text. VelChiudiConDomanda notes the text each field held when
// it was first focused inside it; a close the user starts (Escape, a click outside, the close
// button, a drag) while any such field differs from that baseline asks whether to leave
// without saving. A panel that closes itself (with its answer, after a save) is not stopped.
//
//   // after a successful save, from any widget inside the panel:
//   VelChiudiConDomanda::segnaSalvato(this);

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace velplat {
class ModalLayer;
}

namespace vl {

class VelChiudiConDomanda : public QWidget {
    Q_OBJECT
public:
    explicit VelChiudiConDomanda(QWidget* child, QWidget* parent = nullptr);
    ~VelChiudiConDomanda() override;

    // Guards the layer's user-started closes from now on.
    void proteggi(velplat::ModalLayer* layer);

    // Every recorded baseline becomes its field's current text. Does nothing without an
    // enclosing guard.
    static void segnaSalvato(const QWidget* context);

    // Some touched field holds text different from its baseline.
    bool sporco() const;
    bool domandaAperta() const { return m_domandaAperta; }

    // The question itself (answers true for leave); the dialogs kit installs it at start-up.
    // Without one a dirty panel simply stays open.
    using Domanda = std::function<QCoro::Task<bool>(QWidget* context)>;
    static void setDomanda(Domanda domanda);

private:
    void fuoco(QWidget* now);
    bool provaAChiudere();
    QCoro::Task<> chiedi();

    struct Campo {
        QPointer<QWidget> editor;
        QString baseline;
        bool toccato = false; // the user has edited it (line edits tell user edits apart)
    };
    // Keyed by the editor's identity, in the order first touched.
    std::vector<Campo> m_baseline;
    QPointer<velplat::ModalLayer> m_layer;
    QMetaObject::Connection m_seguiFuoco;
    bool m_domandaAperta = false;
};

} // namespace vl
