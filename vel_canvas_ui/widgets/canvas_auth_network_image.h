#pragma once
// A picture the editor's server holds, fetched with the session's credential through the
// editor's CanvasApi (canvasApiProvider of the widget's provider scope) and decoded in memory.
// A spinner while loading, a broken-image mark on failure; the previous picture stays on screen
// until a new address's picture is decoded. Setting the address it already shows does nothing.
// No cache: two widgets with one address download it twice.
//
//   auto* image = new velui::CanvasAuthNetworkImage(url, 96, 96, velui::CanvasImageFit::cover, parent);
//   image->setAddress(otherUrl);
//
// Children (by objectName): "canvas_auth_image_spinner", "canvas_auth_image_broken",
// "canvas_auth_image_picture".

#include <QImage>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {
class ClientHttp;
} // namespace vl

namespace velui {

// How the picture fills the box, centred.
enum class CanvasImageFit { contain, cover, fill, fitWidth, fitHeight, none, scaleDown };

class CanvasAuthNetworkImage : public QWidget {
    Q_OBJECT

public:
    explicit CanvasAuthNetworkImage(QString address = {}, std::optional<int> width = std::nullopt,
                                    std::optional<int> height = std::nullopt,
                                    std::optional<CanvasImageFit> fit = std::nullopt, QWidget* parent = nullptr);
    ~CanvasAuthNetworkImage() override;

    // Starts loading when the address differs from the one last started.
    void setAddress(const QString& address);
    QString address() const { return m_address; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    enum class Stato { caricando, fallito, pronto };

    void avvia();
    QCoro::Task<> carica(quint64 turno, std::shared_ptr<vl::ClientHttp> client, QString address);
    void concludi(quint64 turno, QImage picture);
    void aggiorna();

    QString m_address;
    std::optional<QString> m_avviato;
    quint64 m_turno = 0;
    Stato m_stato = Stato::caricando;
    std::optional<int> m_width;
    std::optional<int> m_height;
    QWidget* m_spinner = nullptr;
    QWidget* m_rotta = nullptr;
    QWidget* m_vista = nullptr;
};

} // namespace velui
