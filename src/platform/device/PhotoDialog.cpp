/*
 * Builds the bar of a photo dialog and carries its answer back to whoever asked. open() puts the
 * dialog on the native layer, ties it to the owner and has start() run later from a timer. Answers
 * go through finish(), with the file's bytes or with none; if the owner ends first, the dialog is
 * disposed of and done_ is not called.
 */
#include "platform/device/PhotoDialog.h"

#include "platform/controls/Button.h"
#include "platform/display/Stage.h"
#include "platform/imaging/PicturePool.h"
#include "platform/storage/StoreFile.h"

#include <QFileInfo>

namespace {
constexpr QColor BACKDROP(0x1C, 0x1C, 0x1E);
} // namespace

PhotoDialog::PhotoDialog(const PhotoSource::Texts& texts) : NativeDialog(BACKDROP)
{
    // Has to come first: barHeight() and the frames below are computed from this size.
    setSize(Inject<Stage>()->nativeLayer().size());
    const qreal margin = width() / 20;
    const TextStyle text{.size = barHeight() / 3, .color = Qt::white};
    place<Label>({margin, 0, width() / 2, barHeight()}, texts.title, text.inBold());

    const ButtonStyle style{.label = text.aligned(Qt::AlignRight | Qt::AlignVCenter), .padding = margin};
    auto* button = place<Button>({0.6 * width(), 0, 0.4 * width(), barHeight()}, texts.cancel, style);
    listeners.onTap(named(button, "cancelPhotoButton"), [this] { cancel(); });
}

void PhotoDialog::open(ListenerSet& owner, std::unique_ptr<PhotoDialog> dialog, PhotoSource::Done done)
{
    const Inject<Stage> stage;
    stage->clearFocus();
    PhotoDialog* shown = stage->nativeLayer().adopt(std::move(dialog));
    shown->done_ = std::move(done);
    // The tie works both ways: the owner's end disposes of the dialog, and a disposed dialog
    // finishes the binding, whose callback holds a bare pointer to it.
    shown->binding_ = owner.bind([shown] { shown->dispose(); });
    shown->disposed.listen(shown->listeners, [shown] { shown->binding_->finish(); });
    // start() may cancel straight away, as the viewfinder does without a camera. The timer keeps
    // that answer from arriving inside the caller's request.
    Inject<Clock>()->after(shown->listeners, 0ms, [shown] { shown->start(); });
}

void PhotoDialog::finish(const QByteArray& file)
{
    // A file that arrives after a cancel stops here, so done_ is called at most once.
    if (isDisposed())
        return;
    // Comes before done_, so that a second finish() from within the callback is stopped by the
    // check above.
    dispose();
    done_(file);
}

void PhotoDialog::finishWithFileAt(const QString& path)
{
    const qint64 bytes = std::min(QFileInfo(path).size(), MAX_FILE_BYTES);
    pool_->run(
        listeners, bytes, [path] { return read(path); }, [this](const QByteArray& file) { finish(file); });
}

QByteArray PhotoDialog::read(const QString& path)
{
    // Bounded as it is read, and never waiting on a pipe or reading a device that a link put there since.
    StoreFile::Reading reading = StoreFile::read(path, MAX_FILE_BYTES);
    return reading.outcome == StoreFile::Reading::Outcome::Read ? std::move(reading.bytes) : QByteArray();
}
