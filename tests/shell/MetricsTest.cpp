/*
 * Checks that header, footer, margin and font size are derived from the screen size.
 */
#include "Constants.h"

#include <gtest/gtest.h>

TEST(Constants, TheMeasuresFollowTheScreenAndTheTextSizeStepsDown)
{
    const QSize before(static_cast<int>(Constants::screenWidth()), static_cast<int>(Constants::screenHeight()));
    struct Case {
        QSize screen;
        qreal header;
        int font, margin;
    };
    // Header and footer are a tenth of the height, and the margin is a twentieth of the width, cut
    // to a whole number: 479 gives 23. The font shrinks at two heights: from 22 to 20 at 500, and
    // from 31 to 26 at 800.
    for (const Case& c : {Case{{480, 800}, 80, 26, 24},
                          {{720, 960}, 96, 32, 36},
                          {{320, 480}, 48, 21, 16},
                          {{300, 499}, 49.9, 22, 15},
                          {{300, 500}, 50, 20, 15},
                          {{479, 799}, 79.9, 31, 23}}) {
        Constants::setViewport(c.screen);
        EXPECT_DOUBLE_EQ(Constants::headerHeight(), c.header) << c.screen.height();
        EXPECT_DOUBLE_EQ(Constants::footerHeight(), c.header);
        EXPECT_EQ(Constants::font_size(), c.font) << c.screen.height();
        EXPECT_EQ(Constants::x_pos(), c.margin) << c.screen.width();
    }
    // The viewport is shared by the whole process, so later tests need the old one back.
    Constants::setViewport(before);
}
