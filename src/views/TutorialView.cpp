/*
 * Shows the tutorial pictures as full-screen pages, with a close button and a row of dots on top.
 * The pager makes a page when it needs one, and two listeners keep the pager and the dots on the
 * same page.
 */
#include "views/TutorialView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "platform/controls/PageIndicator.h"
#include "platform/controls/VirtualList.h"
#include "utils/LoaderAssets.h"

void TutorialView::postConstruct()
{
    const Metrics m;
    constexpr int pageCount = LoaderAssets::TUTORIAL_PAGES.size();
    Styles::addBackground(*this);

    // Making a page also prepares the picture after it at screen size, ahead of the swipe that
    // needs it. The last page has no successor, hence the test on the index.
    const auto makePage = [m](int index) {
        if (index + 1 < pageCount)
            Image::prepare(LoaderAssets::TUTORIAL_PAGES[index + 1], m.screen.size(), Fit::Cover);
        return std::make_unique<Image>(LoaderAssets::TUTORIAL_PAGES[index], Fit::Cover);
    };
    auto* pages = named(place<VirtualList>(m.screen, Qt::Horizontal, m.width, makePage), "tutorialPages");
    pages->setPaging(true);
    pages->setElastic(false);
    pages->setReach(0);
    pages->setCount(pageCount);

    // The cross is small; the button around it is as large as a finger needs.
    const qreal cross = m.width / 15;
    // On a screen 600 wide the cross is 40 wide and ends 20 short of the right edge, and the
    // button centred on it is 80 square.
    const QRectF crossFrame(m.width - 1.5 * cross, m.header + cross / 2, cross, cross);
    closeButton = named(place<Button>(centredIn(crossFrame, 2 * crossFrame.size()), QString(),
                                      Styles::iconButton(Constants::CLOSE_ICON, cross, Constants::DARK_GREY_TEXT)),
                        "closeButton");
    closeButton->setAccessible(QAccessible::Button, TextConstants::CLOSE());

    const PageIndicatorStyle dots{Constants::UNSELECTED_CIRCLE, Constants::SELECTED_CIRCLE, m.width / 36, m.width / 60};
    auto* indicator =
        named(place<PageIndicator>({m.width / 4, m.height - m.header, m.width / 2, m.header / 2}, pageCount, dots),
              "pageIndicator");
    // One listener carries a finished swipe to the dots, the other carries a change of the dots to
    // the pages. The captured pointers are copies, so they outlive this method's locals.
    pages->scrollComplete.listen(listeners, [=] { indicator->setSelectedIndex(pages->pageIndex()); });
    indicator->changed.listen(listeners, [=](int page) { pages->scrollToPage(page, 500ms); });
}
