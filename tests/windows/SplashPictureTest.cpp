// The splash picture: hands and a keyboard in red outline on white.
#include "windows/SplashPicture.h"

namespace {
TEST(SplashPicture, IsRedInkOnWhiteWithTwoHandsOverAKeyboard) {
    const QImage picture = splashPicture();
    ASSERT_EQ(picture.size(), QSize(300, 165));
    int red[2] = {0, 0};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Red, white, or red partly covering white.
            ASSERT_EQ(qRed(c), 255) << x << "," << y;
            ASSERT_EQ(qGreen(c), qBlue(c)) << x << "," << y;
            if (qGreen(c) < 128)
                ++red[x < picture.width() / 2];
        }
    // Lines, not areas: a fair share of ink, alike in both halves.
    const int total = red[0] + red[1];
    EXPECT_GT(total, picture.width() * picture.height() / 20);
    EXPECT_LT(total, picture.width() * picture.height() / 3);
    EXPECT_NEAR(red[0], red[1], total / 10);
    // White ground above the keyboard.
    for (int x = 0; x < picture.width(); ++x)
        EXPECT_EQ(picture.pixel(x, 2), qRgb(255, 255, 255)) << x;
}
} // namespace
