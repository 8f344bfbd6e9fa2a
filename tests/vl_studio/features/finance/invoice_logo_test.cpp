#include "vl_studio/features/finance/widgets/invoices/invoice_logo_picker.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_form.h"

#include "tests/support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace invoice_logo_test {

namespace {

QByteArray immagine(int width, int height, bool trasparente, const char* formato)
{
    QImage image(width, height, trasparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(trasparente ? QColor(200, 20, 20, 120) : QColor(20, 20, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, formato);
    return bytes;
}

TEST(InvoiceLogoAdatta, WidePicturesAreScaledToSixHundredAndKeepTransparency)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<int> width;
        const char* mediaType;
    } cases[] = {{"wide png with alpha", immagine(1200, 300, true, "PNG"), 600, "image/png"},
                 {"wide opaque png", immagine(1500, 500, false, "PNG"), 600, "image/jpeg"},
                 {"small jpeg kept", immagine(200, 100, false, "JPEG"), 200, "image/jpeg"},
                 {"not a picture", QByteArray("plain text"), std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto adattato = vl::adattaImmagine(c.bytes, 600);
        ASSERT_EQ(adattato.has_value(), c.width.has_value());
        if (!adattato)
            continue;
        EXPECT_EQ(adattato->mediaType, QString::fromLatin1(c.mediaType));
        EXPECT_EQ(QImage::fromData(adattato->bytes).width(), *c.width);
    }
}

TEST(InvoiceTemplateFormLogo, APickedPictureBecomesTheLogoAndACancelChangesNothing)
{
    const QByteArray png = immagine(40, 40, true, "PNG");
    std::optional<vl::finance::InvoiceLogoScelto> prossimo;
    int scelte = 0;
    vl::finance::InvoiceLogoPicker picker = [&prossimo, &scelte](QWidget*) -> QCoro::Task<std::optional<vl::finance::InvoiceLogoScelto>> {
        ++scelte;
        co_return prossimo;
    };
    vl::finance::InvoiceTemplateForm form({}, {}, vl::S(), picker);
    auto* scegli = form.findChild<QPushButton*>(QStringLiteral("fattura_modello_logo_scegli"));
    auto* togli = form.findChild<QPushButton*>(QStringLiteral("fattura_modello_logo_togli"));
    ASSERT_NE(scegli, nullptr);
    EXPECT_EQ(scegli->text(), QStringLiteral("finance.tpl_add_logo"));
    EXPECT_TRUE(togli->isHidden());

    QTest::mouseClick(scegli, Qt::LeftButton); // cancelled
    // This picker answers at once, and the form takes its answer in the same turn.
    ASSERT_TRUE(veltest::waitUntil([&] { return scelte == 1; }));
    EXPECT_FALSE(form.valori().logo.has_value());
    EXPECT_EQ(scegli->text(), QStringLiteral("finance.tpl_add_logo"));
    EXPECT_TRUE(togli->isHidden());

    prossimo = vl::finance::InvoiceLogoScelto{png, QString()};
    QTest::mouseClick(scegli, Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return form.valori().haLogo(); }));
    EXPECT_EQ(*form.valori().logo, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    EXPECT_EQ(scegli->text(), QStringLiteral("finance.tpl_change_logo"));
    EXPECT_FALSE(togli->isHidden());
    QTest::mouseClick(togli, Qt::LeftButton);
    EXPECT_EQ(form.valori().logo, std::optional<QString>(QString()));
    EXPECT_TRUE(togli->isHidden());
}

} // namespace

} // namespace invoice_logo_test
