#pragma once
// A line of text that cross-fades over 250 ms whenever its text changes: during the fade the
// new text lies over the old one, both anchored at the top left.

#include "vl_studio/shared/text/vel_testo.h"

#include <QWidget>

class QVariantAnimation;

namespace vl::overview {

class PanoramicaDissolvenza : public QWidget {
    Q_OBJECT
public:
    PanoramicaDissolvenza(const QString& testo, VelStileTesto stile, VelTesto::Getter colore, QWidget* parent = nullptr);

    void setText(const QString& testo);
    QString text() const { return m_nuovo->text(); }
    bool inDissolvenza() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applica(double t);

    VelTesto* m_vecchio;
    VelTesto* m_nuovo;
    QVariantAnimation* m_animazione;
};

} // namespace vl::overview
