/*
 * Shows the pictures of a folder as a grid and answers with the file of the one that is tapped.
 * The folder is searched on the picture pool, and the sorted paths come back to show(), which
 * hands a list a function that builds one row of cells at a time. A cell can be tapped at once,
 * while its thumbnail is still being made by a job of its own.
 */
#include "platform/device/PhotoDialog.h"

#include "platform/controls/Label.h"
#include "platform/controls/VirtualList.h"
#include "platform/imaging/PictureCodec.h"
#include "platform/imaging/PicturePool.h"

#include <QDirIterator>
#include <QStandardPaths>

namespace {

constexpr int COLUMNS = 3;
constexpr qreal GAP = 2;
// Counted as the files are met, before the sort, so it bounds the search itself as well as the
// grid.
constexpr std::size_t MAX_PICTURES = 20'000;
constexpr QColor EMPTY_CELL(0x3A, 0x3A, 0x3C);
/// The file is read on the worker, so its header is not known here: a thumbnail counts as the most the codec allows,
/// with its working copies, besides the file itself.
constexpr qint64 THUMBNAIL_BYTES = 3 * PictureCodec::THUMBNAIL_LIMIT.bytes;

QStringList picturesIn(const QString& folder)
{
    std::vector<std::pair<QDateTime, QString>> found;
    QDirIterator files(folder, {"*.jpg", "*.jpeg", "*.png"}, QDir::Files | QDir::Readable,
                       QDirIterator::Subdirectories);
    while (files.hasNext() && found.size() < MAX_PICTURES) {
        const QFileInfo file = files.nextFileInfo();
        found.emplace_back(file.lastModified(), file.filePath());
    }
    // Pairs compare by time and then by path, so pictures of the same moment still have a fixed
    // order.
    std::ranges::sort(found, std::greater());

    QStringList paths;
    for (const auto& picture : found)
        paths.append(picture.second);
    return paths;
}

class PictureGridDialog final : public PhotoDialog {
public:
    PictureGridDialog(const PhotoSource::Texts& texts, QString folder)
        : PhotoDialog(texts), folder_(std::move(folder)), emptyText_(texts.empty),
          side_((width() - (COLUMNS - 1) * GAP) / COLUMNS)
    {
    }

private:
    void start() override
    {
        // The job has its own copy of the folder, since the dialog may close while the search is
        // running.
        pool_->run(
            listeners, [folder = folder_] { return picturesIn(folder); },
            [this](const QStringList& paths) { show(paths); });
    }

    void show(const QStringList& paths)
    {
        if (paths.isEmpty()) {
            const TextStyle style{barHeight() / 3, Qt::lightGray, Qt::AlignCenter, TextFit::WrapAndShrink};
            place<Label>(centredIn(bounds(), 0.8 * size()), emptyText_ + '\n' + folder_, style);
            return;
        }
        // The list keeps this function after show() has returned, hence the copy of the paths.
        // mid() gives what is left at the end, so the last row may hold one or two cells.
        const auto makeRow = [this, paths](int index) {
            auto row = std::make_unique<Sprite>();
            for (int column = 0; const QString& path : paths.mid(index * COLUMNS, COLUMNS))
                fill(*row->place<Quad>({column++ * (side_ + GAP), 0, side_, side_}, EMPTY_CELL), path);
            return row;
        };
        // The division rounds up, so a last row that is not full still counts: 7 pictures give (7
        // + 2) / 3 = 3 rows.
        place<VirtualList>(belowBar(), Qt::Vertical, side_, makeRow, GAP)
            ->setCount(static_cast<int>(paths.size() + COLUMNS - 1) / COLUMNS);
    }

    void fill(Quad& cell, const QString& path)
    {
        const QString name = QFileInfo(path).fileName();
        named(&cell, name)->setAccessible(QAccessible::Button, name);
        cell.listeners.onTap(&cell, [this, path] { finishWithFileAt(path); });

        // Thumbnails are made in device pixels: a cell of 120 at a pixel ratio of 2 asks for 240.
        const int pixels = qRound(side_ * Bitmap::pixelRatio());
        const qint64 fileBytes = std::min(QFileInfo(path).size(), MAX_FILE_BYTES);
        // Tied to the cell's listeners and not to the dialog's, because the callback holds a
        // reference to the cell, which may go before the dialog does.
        pool_->run(
            cell.listeners, THUMBNAIL_BYTES + fileBytes,
            [path, pixels] { return PictureCodec::thumbnail(read(path), pixels); },
            [&cell](const QImage& thumbnail) {
                // A picture that cannot be shown leaves its cell blank, and can still be chosen.
                if (!thumbnail.isNull())
                    cell.place<Bitmap>(cell.bounds(), thumbnail);
            });
    }

    QString folder_;
    QString emptyText_;
    // Three cells and the two gaps between them fill the width: 364 gives (364 - 2 * 2) / 3 = 120.
    qreal side_;
};

} // namespace

void CameraRoll::request(ListenerSet& owner, const Texts& texts, Done done)
{
    const QString folder =
        folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : folder_;
    PhotoDialog::open(owner, std::make_unique<PictureGridDialog>(texts, folder), std::move(done));
}
