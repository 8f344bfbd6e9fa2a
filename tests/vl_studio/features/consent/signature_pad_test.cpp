#include "vl_studio/features/consent/signature_pad_area.h"
#include "vl_studio/features/consent/signature_pad_dialog.h"

#include "tests/vl_studio/features/consent/consenso_test_support.h"

#include "vel_kit/dialogs/vel_tasti.h"

#include <QApplication>
#include <QMouseEvent>

namespace signature_pad_test {

using consenso_test_support::Consenso;
using Esito = veltest::Esito<std::optional<QString>>;

// A drag over the area: press at the first point, moves with the button down, release.
void trascina(QWidget* area, const QList<QPointF>& punti)
{
    const auto manda = [area](QEvent::Type tipo, QPointF punto, Qt::MouseButton tasto, Qt::MouseButtons tasti) {
        QMouseEvent evento(tipo, punto, area->mapToGlobal(punto), tasto, tasti, Qt::NoModifier);
        QApplication::sendEvent(area, &evento);
    };
    manda(QEvent::MouseButtonPress, punti.first(), Qt::LeftButton, Qt::LeftButton);
    for (qsizetype i = 1; i < punti.size(); ++i)
        manda(QEvent::MouseMove, punti.at(i), Qt::NoButton, Qt::LeftButton);
    manda(QEvent::MouseButtonRelease, punti.last(), Qt::LeftButton, Qt::NoButton);
}

class PadFirma : public Consenso {
protected:
    // Opens the pad over the window and waits for its drawing area.
    vl::consent::SignaturePadArea* apri()
    {
        m_task = std::make_unique<QCoro::Task<>>(veltest::corri(vl::consent::showConsentSignaturePad(root.get()), esito));
        vl::consent::SignaturePadArea* area = nullptr;
        veltest::waitUntil([&] {
            area = root->findChild<vl::consent::SignaturePadArea*>(QStringLiteral("firma_pad_area"));
            return area && area->isVisible() && area->width() > 0;
        });
        return area;
    }
    vl::VelTastoPopup* tasto(const char* nome) const
    {
        return root->findChild<vl::VelTastoPopup*>(QString::fromLatin1(nome));
    }

    std::shared_ptr<Esito> esito = std::make_shared<Esito>();

private:
    std::unique_ptr<QCoro::Task<>> m_task;
};

TEST_F(PadFirma, SavingAnswersThePngOfTheAreaWithTheDrawnStroke)
{
    vl::consent::SignaturePadArea* area = apri();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(tasto("firma_pad_salva")->isEnabled());
    EXPECT_FALSE(tasto("firma_pad_cancella")->isEnabled());

    trascina(area, {QPointF(20, 60), QPointF(80, 60), QPointF(140, 60)});
    ASSERT_TRUE(tasto("firma_pad_salva")->isEnabled());
    const QSize dimensione = area->size();
    QTest::mouseClick(tasto("firma_pad_salva"), Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    ASSERT_TRUE(esito->value.has_value() && esito->value->has_value());

    const QString valore = **esito->value;
    const QString prefisso = QStringLiteral("data:image/png;base64,");
    ASSERT_TRUE(valore.startsWith(prefisso));
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromBase64(valore.mid(prefisso.size()).toLatin1()), "PNG"));
    EXPECT_EQ(image.size(), dimensione);
    EXPECT_LT(qGray(image.pixel(100, 60)), 40);
    EXPECT_EQ(image.pixel(100, 100), qRgba(255, 255, 255, 255));
}

TEST_F(PadFirma, OnePointStrokesEnableClearButNotSaveAndClearEmptiesThePad)
{
    vl::consent::SignaturePadArea* area = apri();
    ASSERT_NE(area, nullptr);
    trascina(area, {QPointF(30, 30)});
    trascina(area, {QPointF(90, 40)});
    EXPECT_EQ(area->tratti().size(), 2);
    EXPECT_TRUE(tasto("firma_pad_cancella")->isEnabled());
    EXPECT_FALSE(tasto("firma_pad_salva")->isEnabled());

    QTest::mouseClick(tasto("firma_pad_cancella"), Qt::LeftButton);
    EXPECT_TRUE(area->tratti().isEmpty());
    EXPECT_FALSE(tasto("firma_pad_cancella")->isEnabled());
}

TEST_F(PadFirma, CancelAnswersNothing)
{
    vl::consent::SignaturePadArea* area = apri();
    ASSERT_NE(area, nullptr);
    trascina(area, {QPointF(20, 60), QPointF(140, 60)});
    QTest::mouseClick(tasto("firma_pad_annulla"), Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(esito->value->has_value());
}

} // namespace signature_pad_test
