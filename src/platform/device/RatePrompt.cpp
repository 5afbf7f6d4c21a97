/*
 * Counts launches in a store on the device and asks for a rating once the launches, events and
 * days have reached their minimums. A launch is stored before isDue() looks at the counts, and
 * show() then puts up a dialog whose buttons and Back all lead to answer(). That stores the choice
 * and restarts the launches and days, so "later" brings the prompt back after a new wait, while
 * "rate" and "never" end it.
 */
#include "platform/device/RatePrompt.h"

#include "platform/controls/Button.h"
#include "platform/display/NativeLayer.h"

namespace {

/// A title, a message and a column of answers; Back gives the answer that decides nothing.
class AlertDialog final : public NativeDialog {
public:
    AlertDialog(QSizeF screen, const QString& title, const QString& message, int answers, Action onCancel)
        : NativeDialog(withAlpha(Qt::black, 0.5F)), row_(screen.height() / 13), text_{.size = 0.42 * row_},
          onCancel_(std::move(onCancel))
    {
        setSize(screen);
        // Three rows for title and message, then one for each answer. On a screen 780 high a row
        // is 60, so three answers make a panel of 360.
        panel_ = place<Quad>(centredIn(bounds(), {0.85 * width(), (3 + answers) * row_}), Qt::white);
        const QRectF head(row_ / 2, row_ / 4, panel_->width() - row_, row_);
        panel_->place<Label>(head, title, text_.sized(0.5 * row_).centred().inBold());
        // Runs from 1.25 to 2.75 rows, which keeps it clear of the first answer at row 3.
        panel_->place<Label>(head.adjusted(0, row_, 0, 1.5 * row_), message,
                             text_.centred().fitted(TextFit::WrapAndShrink));
    }

    // Appends below the answers so far: the first takes row 3, the next row 4. The panel does not
    // grow, so there must be no more calls than the number given to the constructor.
    void addAnswer(const QString& label, Action action)
    {
        const QRectF frame(0, (3 + answers_++) * row_, panel_->width(), row_);
        const ButtonStyle style{.label = text_.centred().colored(0x0088CC), .padding = row_ / 2};
        listeners.onTap(panel_->place<Button>(frame, label, style), std::move(action));
        panel_->place<Quad>({frame.topLeft(), QSizeF(frame.width(), 1)}, Qt::lightGray);
    }

    void cancel() override { onCancel_(); }

private:
    // Declared before text_, whose size is computed from it.
    qreal row_;
    TextStyle text_;
    Action onCancel_;
    Quad* panel_;
    int answers_ = 0;
};

} // namespace

// The store is opened in folder_, which is declared earlier and therefore already exists.
RatePrompt::RatePrompt(Options options) : options_(std::move(options)), store_(*folder_, "ratePrompt") {}

void RatePrompt::applicationLaunched()
{
    // No start date means that this is the first launch counted; the count is set to 0 here and
    // becomes 1 below.
    if (store_["since"].isNull())
        startCounting();
    store_.set("launches", store_["launches"].integer() + 1);
    store_.flush();
    if (isDue() && !dialog_)
        show();
}

bool RatePrompt::isDue() const
{
    // No answer yet and "later" both leave the prompt possible. With minDays at 7, a "later" on
    // the 10th rules it out until the same time on the 17th.
    const QString answer = store_["answer"].text();
    const QDateTime earliest = QDateTime::fromSecsSinceEpoch(store_["since"].integer()).addDays(options_.minDays);
    return answer != "rate" && answer != "never" && store_["launches"].integer() >= options_.minLaunches &&
           store_["events"].integer() >= options_.minEvents && clock_->localTime() >= earliest;
}

void RatePrompt::show()
{
    // Shared by the button and Back, so closing the prompt without a choice counts as putting it
    // off.
    const auto later = [this] { answer("later"); };
    auto* dialog = stage_->nativeLayer().add<AlertDialog>(stage_->size(), options_.title, options_.message, 3, later);
    dialog->addAnswer(options_.rateLabel, [this] {
        answer("rate");
        links_->open(QUrl("appstream:" + QUrl::toPercentEncoding(options_.storeId)));
    });
    dialog->addAnswer(options_.laterLabel, later);
    dialog->addAnswer(options_.neverLabel, [this] { answer("never"); });
    dialog_ = dialog;
}

void RatePrompt::answer(const QString& answer)
{
    // Answers come from the dialog itself, so there is one to dispose of. The pointer is cleared
    // first, which lets a later launch show a new prompt.
    std::exchange(dialog_, nullptr)->dispose();
    store_.set("answer", answer);
    startCounting();
    store_.flush();
}

void RatePrompt::startCounting()
{
    store_.set("since", clock_->localTime().toSecsSinceEpoch());
    store_.set("launches", 0);
}
