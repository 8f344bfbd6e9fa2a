// The layer filters on small rasters: blur, motion blur, grain and halftone dots, the
// dispatch by filter, and the background job that answers PNG bytes.
#include "vel_design_core/src/filters/filtri_livello.h"
#include "vel_design_core/src/filters/lavoro_filtri.h"

#include <QImage>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::filtri {
namespace filtri_livello_test {
namespace {

struct Raster {
    int w = 0;
    int h = 0;
    QByteArray bytes;

    Raster(int width, int height) : w(width), h(height), bytes(width * height * 4, '\0') {}

    void set(int x, int y, uchar r, uchar g, uchar b, uchar a)
    {
        char* p = bytes.data() + (y * w + x) * 4;
        p[0] = char(r), p[1] = char(g), p[2] = char(b), p[3] = char(a);
    }
    void fill(uchar r, uchar g, uchar b, uchar a)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y, r, g, b, a);
    }
};

const uchar* at(const QByteArray& bytes, int w, int x, int y)
{
    return reinterpret_cast<const uchar*>(bytes.constData()) + (y * w + x) * 4;
}

TEST(FiltriLivello, BoxRadiusFollowsTheBlurRadius)
{
    EXPECT_EQ(raggioScatola(1), 1);
    EXPECT_EQ(raggioScatola(4), 3);
    EXPECT_EQ(raggioScatola(100000), 400);
}

TEST(FiltriLivello, BlurOfZeroIsACopyAndAFlatAreaKeepsItsColour)
{
    Raster r(40, 30);
    r.fill(0, 0, 0, 0);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            r.set(x, y, 30, 140, 220, 255);
    EXPECT_EQ(sfoca(r.bytes, r.w, r.h, 0), r.bytes);
    const QByteArray blurred = sfoca(r.bytes, r.w, r.h, 4);
    ASSERT_EQ(blurred.size(), r.bytes.size());
    int faded = 0;
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const uchar* p = at(blurred, r.w, x, y);
            if (p[3] == 0) {
                EXPECT_EQ(p[0] + p[1] + p[2], 0) << x << "," << y; // cleared below half an alpha
                continue;
            }
            // Colour is premultiplied while blurring: it never darkens towards transparency.
            EXPECT_NEAR(p[0], 30, 1);
            EXPECT_NEAR(p[1], 140, 1);
            EXPECT_NEAR(p[2], 220, 1);
            faded += p[3] < 255;
        }
    }
    EXPECT_GT(faded, 0);
    EXPECT_EQ(at(blurred, r.w, 20, 15)[3], 255);
}

TEST(FiltriLivello, MotionBlurSpreadsAlongItsDirection)
{
    Raster r(10, 6);
    r.fill(200, 50, 10, 255);
    EXPECT_EQ(mosso(r.bytes, r.w, r.h, 1.4, 0), r.bytes);
    const QByteArray out = mosso(r.bytes, r.w, r.h, 3, 0);
    for (int y = 0; y < r.h; ++y) {
        EXPECT_EQ(at(out, r.w, 0, y)[3], 170) << y; // a third lost past the edge
        EXPECT_EQ(at(out, r.w, 9, y)[3], 170) << y;
        EXPECT_EQ(at(out, r.w, 0, y)[0], 200) << y;
        for (int x = 1; x < 9; ++x)
            ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(at(out, r.w, x, y)), 4),
                      QByteArray(reinterpret_cast<const char*>(at(r.bytes, r.w, x, y)), 4));
    }
    // Turned a quarter, the rows lose alpha instead.
    const QByteArray down = mosso(r.bytes, r.w, r.h, 3, 90);
    EXPECT_EQ(at(down, r.w, 5, 0)[3], 170);
    EXPECT_EQ(at(down, r.w, 0, 3)[3], 255);
}

TEST(FiltriLivello, GrainIsRepeatableAndSparesTransparency)
{
    Raster r(16, 16);
    r.fill(120, 120, 120, 255);
    r.set(3, 3, 0, 0, 0, 0);
    const QByteArray once = grana(r.bytes, r.w, r.h, 0.7);
    EXPECT_EQ(grana(r.bytes, r.w, r.h, 0.7), once);
    EXPECT_NE(once, r.bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(at(once, r.w, 3, 3)), 4), QByteArray(4, '\0'));
    for (int i = 0; i < r.w * r.h; ++i) {
        const uchar* p = reinterpret_cast<const uchar*>(once.constData()) + i * 4;
        if (i == 3 * 16 + 3)
            continue;
        EXPECT_LE(std::abs(p[0] - 120), 14);
        EXPECT_GE(p[3], std::lround(255 * 0.3) - 1);
    }
    EXPECT_EQ(grana(r.bytes, r.w, r.h, 0), r.bytes);
}

TEST(FiltriLivello, HalftoneMakesDotsOnTheTurnedScreen)
{
    Raster clear(30, 30);
    EXPECT_EQ(puntini(clear.bytes, clear.w, clear.h, 10, 45), clear.bytes);

    Raster black(40, 40);
    black.fill(0, 0, 0, 255);
    const QByteArray dots = puntini(black.bytes, black.w, black.h, 10, 0);
    // Unturned screen: cells of 10 with centres at 5, 15 ...; dots of radius 5.75.
    EXPECT_EQ(at(dots, 40, 14, 14)[3], 255);             // near a centre
    EXPECT_EQ(at(dots, 40, 10, 15)[3], 255);             // 5 from the centre, inside 5.75
    EXPECT_EQ(at(dots, 40, 10, 10)[3], 0);               // a cell corner, 7.07 away
    EXPECT_EQ(at(dots, 40, 14, 14)[0], 0);
    // The cell never drops below 2 pixels or above 200.
    EXPECT_EQ(puntini(black.bytes, 40, 40, 0.1, 0), puntini(black.bytes, 40, 40, 2, 0));
    EXPECT_EQ(puntini(black.bytes, 40, 40, 900, 0), puntini(black.bytes, 40, 40, 200, 0));
}

TEST(FiltriLivello, DispatchRunsTheChosenFilterAndChecksTheRasterSize)
{
    Raster r(12, 12);
    r.fill(90, 30, 200, 255);
    EXPECT_EQ(applicaFiltro(r.bytes, 12, 12, {FiltroLivello::sfoca, 3.6, 0, 0}), sfoca(r.bytes, 12, 12, 4));
    EXPECT_EQ(applicaFiltro(r.bytes, 12, 12, {FiltroLivello::mosso, 5, 20, 0}), mosso(r.bytes, 12, 12, 5, 20));
    EXPECT_EQ(applicaFiltro(r.bytes, 12, 12, {FiltroLivello::grana, 0, 0, 0.4}), grana(r.bytes, 12, 12, 0.4));
    EXPECT_EQ(applicaFiltro(r.bytes, 12, 12, {FiltroLivello::puntini, 4, 45, 0}), puntini(r.bytes, 12, 12, 4, 45));
    EXPECT_THROW(applicaFiltro(r.bytes, 12, 13, {FiltroLivello::grana, 0, 0, 0.4}), FiltroError);
}

// Whether the job fails with the filter's error. Caught inside a coroutine: an exception
// escaping QCoro::waitFor would leave its loop running.
QCoro::Task<bool> failsWithFiltroError(QCoro::Task<QByteArray> job)
{
    try {
        const QByteArray png = co_await job;
        Q_UNUSED(png);
    } catch (const FiltroError&) {
        co_return true;
    }
    co_return false;
}

TEST(FiltriLivello, WorkerAnswersPngOfTheResult)
{
    Raster r(6, 4);
    r.fill(10, 20, 30, 255);
    r.set(0, 0, 255, 255, 255, 128);
    const RichiestaFiltro grain{r.w, r.h, r.bytes, {FiltroLivello::grana, 0, 0, 0}};
    const QByteArray png = QCoro::waitFor(filtraInPng(grain));
    const QImage decoded = QImage::fromData(png, "PNG");
    ASSERT_EQ(decoded.size(), QSize(6, 4));
    EXPECT_EQ(decoded.pixel(3, 2), qRgba(10, 20, 30, 255));
    EXPECT_EQ(decoded.pixel(0, 0), qRgba(255, 255, 255, 128));

    const RichiestaMappa toGreen{r.w, r.h, r.bytes, {0xFF000000, 0xFF00FF00}};
    const QByteArray mapped = QCoro::waitFor(mappaInPng(toGreen));
    EXPECT_EQ(QImage::fromData(mapped, "PNG").pixel(0, 0), qRgba(0, 255, 0, 128));

    const RichiestaFiltro wrongSize{r.w, r.h + 1, r.bytes, {}};
    EXPECT_TRUE(QCoro::waitFor(failsWithFiltroError(filtraInPng(wrongSize))));
    const RichiestaMappa oneStop{r.w, r.h, r.bytes, {0xFF000000}};
    EXPECT_TRUE(QCoro::waitFor(failsWithFiltroError(mappaInPng(oneStop))));
}

} // namespace
} // namespace filtri_livello_test
} // namespace veldc::filtri
