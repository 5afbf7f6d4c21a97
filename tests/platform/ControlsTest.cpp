/*
 * Tries single controls inside the running application: touches go in through the stage, and
 * results are read from listeners, pixels, accessible names or the controls' own state. The
 * fixture starts the application and lays a sheet over the home screen, and most tests place their
 * controls on it at fixed coordinates, which the expected positions and colours rely on. Time
 * moves by steps that the tests ask for, such as advance() and settle(), so a throw or a tween can
 * be looked at halfway.
 */
#include "support/AppTest.h"

#include "customComponents/Accordion.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"
#include "flows/Popups.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextBlock.h"
#include "platform/controls/TextColumn.h"
#include "platform/controls/VirtualList.h"
#include "platform/display/LayerManager.h"
#include "support/HeldTimer.h"
#include "support/Sanitizer.h"

#include <QPainter>

using testing::Contains;
using testing::Not;

/// Tries controls on a blank sheet over the home screen.
class Controls : public AppTest {
protected:
    void SetUp() override
    {
        // The layer manager belongs to the started application, so the launch comes first.
        launch();
        sheet = Styles::addBackground(*get<LayerManager>(Constants::HEADER_MANAGER).layer().add<Sprite>());
    }

    Sprite* sheet = nullptr;
    ListenerSet owner;
};

TEST_F(Controls, ATapEndsWithinFifteenPixelsAndNeverStrayedFurther)
{
    int taps = 0;
    owner.onTap(sheet, [&] { ++taps; });
    const QPointF start(200, 200);
    // Each stroke is a path of offsets from the start, with the number of taps it should give. The
    // last goes 20 pixels away and ends where it began, yet gives none: the furthest point counts,
    // not just the end.
    const std::vector<std::pair<std::vector<QPointF>, int>> strokes{
        {{{15, -15}}, 1}, {{{16, 0}}, 0}, {{{0, 16}}, 0}, {{{20, 0}, {0, 0}}, 0}};
    for (const auto& [path, expected] : strokes) {
        taps = 0;
        press(start);
        for (const QPointF offset : path)
            move(start + offset);
        release(start + path.back());
        EXPECT_EQ(taps, expected) << path.front().x() << ',' << path.front().y();
    }
}

TEST_F(Controls, AListBuildsOnlyWhatIsNearAndATouchThatStopsAThrowIsNoTap)
{
    int tapped = -1;
    const auto makeItem = [&](int index) {
        auto item = std::make_unique<Quad>(Qt::red);
        // The index is captured by value at the time the item is made, so it goes on naming that
        // item after the list is spliced.
        owner.onTap(item.get(), [&tapped, index] { tapped = index; });
        return item;
    };
    // Items are 100 high in a view of 800, so eight or nine show at a time. The bound of fewer
    // than 14 quads checked below leaves room for a few neighbours but not for the 100,000 items.
    auto* list = sheet->place<VirtualList>({0, 0, 480, 800}, Qt::Vertical, 100, makeItem);
    list->setCount(100'000);

    // 500 pixels in 100 ms is quick enough that the list still runs 100 ms after the release. The
    // tap then only stops it, and no item hears of it.
    drag({200, 700}, {200, 200}, 100ms);
    advance(100ms);
    ASSERT_TRUE(list->isMoving());
    tapAt({200, 450});
    EXPECT_FALSE(list->isMoving());
    EXPECT_EQ(tapped, -1);
    EXPECT_LT(all<Quad>(list).size(), 14U);

    list->scrollTo(1000);
    // Three items leave the front and the position follows, from 1000 to 700, so what is on screen
    // stays put. Item 9 now has its centre at 950 - 700 = 250, and it is the one made as 12.
    list->spliceFront(-3);
    const QPointF place = centreOf(*list->itemAt(9));
    EXPECT_EQ(place, QPointF(240, 250));
    tapAt(place);
    EXPECT_EQ(tapped, 12);

    // One notch of a wheel turned towards the user, with no pixel delta. The list stood at 700
    // after the splice, so any greater position shows that it scrolled on.
    QWheelEvent wheel(place, place, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&stage(), &wheel);
    settle();
    EXPECT_GT(list->scrollPosition(), 700);
}

TEST_F(Controls, AQuadFillsItsRectangleWithItsColourAndTakesANewOne)
{
    // Read before the quads are placed, since this point lies under the second of them.
    const QColor under = stage().grabWindow().pixelColor(150, 150);
    auto* opaque = sheet->place<Quad>({100, 100, 40, 300}, QColor(200, 30, 60));
    auto* half = sheet->place<Quad>({140, 100, 40, 300}, withAlpha(Qt::black, 0.5F));
    const auto colourAt = [this](int x, int y) { return stage().grabWindow().pixelColor(x, y); };
    // The quad spans 100 to 139 across and 100 to 399 down. Its first and last pixels must have
    // the colour, and the pixels just outside must not.
    EXPECT_EQ(colourAt(100, 100), QColor(200, 30, 60));
    EXPECT_EQ(colourAt(139, 399), QColor(200, 30, 60));
    EXPECT_EQ(colourAt(99, 250), under);
    EXPECT_EQ(colourAt(100, 99), under);
    // Black at half opacity halves the lightness of what lies below, with 2 allowed for rounding.
    EXPECT_NEAR(colourAt(140, 100).lightness(), under.lightness() / 2.0, 2);
    EXPECT_EQ(colourAt(180, 250), under);

    opaque->setColor(Qt::blue);
    half->setColor(Qt::transparent);
    EXPECT_EQ(colourAt(120, 250), QColor(Qt::blue));
    EXPECT_EQ(colourAt(160, 250), under);
}

TEST_F(Controls, ATextNeverLeavesItsBoxAndIsNeverMarkup)
{
    // Taken as markup, this text would fetch the image from the site's address. The check at the
    // end that no such request came shows that it was drawn as plain characters.
    const QString markup = "<b>x</b><img src=\"" + settings.siteAddress + "/leak\">";
    for (const TextFit fit : {TextFit::Shrink, TextFit::Wrap, TextFit::WrapAndShrink}) {
        for (const QString& text : {markup + markup, QString(5000, u'Щ'), QString("слово\n").repeated(50)}) {
            auto* label = sheet->place<Label>({100, 100, 200, 70}, text, Styles::text().fitted(fit).centred());
            QImage window = stage().grabWindow();
            // This copy keeps the pixels as they were, because painting on the other image
            // detaches it.
            const QImage withText = window;
            // The label's box, 2 pixels wider on either side, is painted over. If the result
            // equals the window without the label, nothing was drawn outside the box; that it
            // differs from the copy shows that there was a text to see.
            QPainter(&window).fillRect(label->frame().adjusted(-2, 0, 2, 0), Qt::white);
            EXPECT_NE(window, withText);
            label->dispose();
            EXPECT_EQ(window, stage().grabWindow());
        }
    }
    settle();
    EXPECT_TRUE(requests("GET", "leak").empty());
}

TEST_F(Controls, ATextOfAnyLengthTakesLessThanAFrame)
{
    // 10,485,760 characters. The units are the hard cases for breaking lines: no place to break,
    // many places, a line for every other character, and characters without width.
    const qsizetype length = 10 << 20;
    // As each is used: a line as wide as the screen, a paragraph as high as its text, a message in a popup.
    for (const auto& [fit, box] : {std::pair(TextFit::Shrink, QSizeF(440, 30)),
                                   {TextFit::Wrap, QSizeF(440, 0)},
                                   {TextFit::WrapAndShrink, QSizeF(440, 200)}}) {
        for (const QString& unit : {QString("w"), QString("ab cd "), QString("a\n"), QString(u'\u200B')}) {
            SCOPED_TRACE(unit.toStdString() + ' ' + std::to_string(static_cast<int>(fit)));
            const QString text = unit.repeated(length / unit.size());
            HeldTimer timer;
            auto* label = sheet->place<Label>({{10, 10}, box}, text, Styles::text().fitted(fit));
            // A height of 0 marks the paragraph, whose box takes its height from the text.
            if (box.height() == 0)
                label->fitHeight();
            // The result is dropped; the call is here so that its cost counts in the measured
            // time.
            label->naturalWidth();
            // However it is cut, the text is seen to go on.
            EXPECT_TRUE(label->isElided());
            const qint64 measured = timer.nsecsElapsed();
            timer.restart();
            step(16ms);
            const qint64 drawn = timer.nsecsElapsed();
            // Sanitizers slow the code down too much for the time limits to mean anything, so only
            // the other checks hold there.
            if (!IS_SANITIZED) {
                EXPECT_LT(measured, MOST_TURN_NS);
                EXPECT_LT(drawn, MOST_TURN_NS);
            }
            label->dispose();
        }
    }
}

TEST_F(Controls, ALongTextInPiecesBreaksItsLinesWhereTheWholeTextDoes)
{
    // Word i has the index i * i + 3 * i modulo the number of words. With the 17 Latin words this
    // gives 0, 4, 10, 1: "a near station; house".
    const auto words = [](QStringList vocabulary, qsizetype length) {
        QString text;
        // Words in an uneven order, so that lines are of many lengths.
        for (qsizetype i = 0; text.size() < length; ++i)
            text += vocabulary[(i * i + 3 * i) % vocabulary.size()] + ' ';
        return text.trimmed();
    };
    const QStringList latin{"a",           "house",    "with", "garden,", "near",  "the",  "well-kept", "park", "and",
                            "underground", "station;", "view", "of",      "river", "from", "every",     "room."};
    const QStringList cyrillic{"Продаётся", "квартира", "в",  "центре", "города,", "рядом",  "парк",    "и",
                               "метро;",    "вид",      "на", "реку",   "из",      "каждой", "комнаты."};
    const QStringList marks{"дом",    "🏠", "👨‍👩‍👧‍👦", "🇺🇦🇺🇦", "café", "éte\u0301", "и\u0306", "𝔸𝔹ℂ",
                            "✔️", "ok"};
    QStringList paragraphs;
    for (const qsizetype length : {300, 1400, 40, 2600, 900})
        paragraphs << words(latin, length);
    const std::vector<std::pair<const char*, QString>> texts{
        {"plain words", QString("word ").repeated(1500).trimmed()},
        {"a paragraph of 5,000 characters", words(latin, 5000)},
        {"several paragraphs", paragraphs.join('\n') + "\n\n" + words(latin, 1500)},
        {"Cyrillic", words(cyrillic, 5000)},
        // Of letters with marks and letters beyond 16 bits, so that it can be cut only between them.
        {"a very long word",
         words(latin, 300) + ' ' + QString("и\u0306\u0301𝔸е\u0301").repeated(1700) + ' ' + words(latin, 300)},
        {"emoji and marks", words(marks, 5000)},
        // A space that carries a mark is one character with it.
        {"marks on spaces", QString("слово \u0301").repeated(1500)},
    };

    const TextStyle style = Styles::paragraph();
    // Gives the text of each line, from its start to the start of the next. White space at the end
    // is cut off, newlines too, so that a line compares equal whether it ends a piece or lies
    // within the whole text.
    const auto linesOf = [&](const QString& text, qreal width) {
        const std::vector<TextBlock::Line> lines = TextBlock::wrap(get<AssetStore>(), text, style, width);
        QStringList found;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int end = i + 1 < lines.size() ? lines[i + 1].start : static_cast<int>(text.size());
            QString line = text.mid(lines[i].start, end - lines[i].start);
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            found << line;
        }
        return found;
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        auto* scroller = sheet->place<ScrollContainer>({0, 0, 480, 800}, Qt::Vertical);
        auto* column = scroller->content->add<TextColumn>(text, style, 440);
        column->follow(*scroller);
        // Read from end to end, as drawn, after a leap into the middle that measures pieces out of turn.
        const auto shownLines = [&] {
            // Keyed by the top of each piece: one that is met at several positions counts once,
            // and the pieces come out from top to bottom.
            std::map<qreal, QString> pieces;
            // Steps of half a view overlap, so no piece is passed over. The end is checked after
            // reading, so the last position is read too.
            for (qreal at = 0;; at += scroller->viewportLength() / 2) {
                scroller->scrollTo(at);
                for (const Label* label : all<Label>(column)) {
                    EXPECT_FALSE(label->isElided());
                    pieces[label->y()] = label->text();
                }
                if (at >= scroller->maxScrollPosition())
                    break;
            }
            QStringList lines;
            for (const auto& [top, piece] : pieces)
                lines << linesOf(piece, column->width());
            return lines;
        };
        scroller->scrollTo(scroller->maxScrollPosition() / 2);
        // Pieces laid out before those above them begin where they were cut, which parts no character.
        const auto isPart = [](QChar c) { return c.isLowSurrogate() || c.isMark() || c == u'\u200D'; };
        for (const Label* label : all<Label>(column))
            EXPECT_TRUE(!isPart(label->text().front()) && !label->text().back().isHighSurrogate())
                << label->text().toStdString();
        // Lets the remaining pieces be measured. Until then their borders may still be the
        // provisional cuts, which need not fall where a line ends.
        settle();
        ASSERT_TRUE(column->isMeasured());
        const QStringList whole = linesOf(text, 440);
        // Guards against a comparison of texts too short to be cut.
        ASSERT_GT(whole.size(), 20);
        EXPECT_EQ(shownLines(), whole);

        // A new width makes the old line breaks void, so the pieces must be cut and measured
        // again.
        column->setWidth(300);
        settle();
        EXPECT_EQ(shownLines(), linesOf(text, 300));
        scroller->dispose();
    }
}

TEST_F(Controls, InputsRestrictMaskMoveOnAndAreDeafBehindAPopup)
{
    const QSizeF size = Metrics().field;
    auto* digits = named(sheet->place<CustomTextInputField>({{0, 100}, size}, "", "[0-9]"), "digits");
    auto* secret = sheet->place<AccountField>({{0, 200}, size}, AccountField::Kind::Password, "");

    // Only digits pass the first field's pattern. The newline moves the focus on, so the rest
    // lands in the password field.
    fill("digits", "1a2 б3\nпа+роль");
    EXPECT_EQ(digits->text(), "123");
    EXPECT_EQ(secret->text(), "па+роль");
    EXPECT_THAT(texts(), Not(Contains("па+роль")));

    get<Popups>().info("wait");
    // Typed while the popup is up, so it must reach no field. The focus survives the popup, as the
    // next character shows.
    type("x");
    waitForNoPopup();
    type("!");
    EXPECT_EQ(secret->text(), "па+роль!");
}

TEST_F(Controls, AnAccordionKeepsOnePanelOpenAndMovesWhatFollows)
{
    auto* accordion = sheet->add<Accordion>();
    accordion->isToggle = true;
    for (const bool enabled : {true, true, false})
        accordion->addPanel({.label = "panel", .isEnabled = enabled})->content->place<Sprite>({0, 0, 10, 100});
    accordion->setTweenDuration(400ms);
    const auto panels = accordion->items();
    const qreal closed = accordion->height();

    // Pairs of the panel tapped and the panel then open, -1 for none. Panel 2 is disabled, so its
    // tap leaves 1 open; the second tap on 1 closes it, as isToggle allows.
    for (const auto& [tapped, open] : {std::pair(0, 0), {1, 1}, {2, 1}, {1, -1}}) {
        tap(*panels[tapped]->header);
        // As long as the tween, so the height is final: 100 more than closed for the one open
        // content.
        advance(400ms);
        EXPECT_EQ(accordion->selectedItem(), open < 0 ? nullptr : panels[open]);
        EXPECT_EQ(accordion->height(), closed + (open < 0 ? 0 : 100));
        // Only a closed panel that can open has a dark title.
        for (int panel = 0; panel < 3; ++panel)
            EXPECT_EQ(panels[panel]->title().style().color,
                      panel == open || panel == 2 ? Constants::LIGHT_GREY : Constants::DARK_GREY);
    }
}

TEST_F(Controls, AScreenReaderFindsWhatIsNotCoveredAndCanPressIt)
{
    // The sheet would cover the home screen, whose names are looked for here.
    sheet->dispose();
    QAccessibleInterface* window = stage().accessibleRoot();
    // Asks the window afresh on each call, because its children change with the screen.
    const auto names = [window] {
        QStringList found;
        for (int i = 0; i < window->childCount(); ++i)
            found << window->child(i)->text(QAccessible::Name);
        return found;
    };
    EXPECT_THAT(names(), testing::IsSupersetOf({"Продажа", "Аренда", "Меню", "Профиль"}));

    window->child(static_cast<int>(names().indexOf("Меню")))->actionInterface()->doAction("Press");
    settle();
    EXPECT_THAT(names(), Contains("Настройки"));
    get<Popups>().info("Сообщение");
    EXPECT_THAT(names(), testing::AllOf(Contains("Сообщение"), Not(Contains("Меню"))));
}
