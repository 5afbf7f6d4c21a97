/*
 * Takes one photo through a live viewfinder, by way of a file in a temporary folder. The dialog
 * starts out hidden; start() creates the viewfinder and then either cancels or shows the dialog
 * with a shutter below the picture. A tap on the shutter asks the viewfinder to capture into the
 * folder, its captured signal brings back a path, and the base class reads that file and answers
 * with the bytes.
 */
#include "platform/device/PhotoDialog.h"

#include "platform/display/Bitmap.h"
#include "platform/display/QmlTemplates.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {

QImage drawShutter(qreal diameter)
{
    const int side = qRound(diameter * Bitmap::pixelRatio());
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(image.rect()).center();
    // The pen is centred on the outline. With a side of 100, the ring covers radii 43.5 to 48.5
    // and so stays inside the image, and the disc, drawn with the same pen, reaches 38.5, which
    // leaves a gap of 5.
    painter.setPen(QPen(Qt::white, 0.05 * side));
    painter.drawEllipse(centre, 0.46 * side, 0.46 * side);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 0.36 * side, 0.36 * side);
    return image;
}

class ViewfinderDialog final : public PhotoDialog {
    Q_OBJECT

public:
    explicit ViewfinderDialog(const PhotoSource::Texts& texts) : PhotoDialog(texts), shutterName_(texts.title)
    {
        // Until it is known that there is a camera.
        setVisible(false);
    }

private Q_SLOTS:
    void captured(const QString& path)
    {
        UncaughtErrors::guard([&] { finishWithFileAt(path); });
    }

private:
    void start() override
    {
        const qreal footer = 1.5 * barHeight();
        auto* surface = place<Sprite>(belowBar().adjusted(0, 0, 0, -footer));
        // Qt's software renderer draws no video, and in Qt 6.4 corrupts the heap when a video item goes.
        const bool drawsVideo = QQuickWindow::sceneGraphBackend() != "software";
        QQuickItem* viewfinder = drawsVideo ? Inject<QmlTemplates>()->create("Viewfinder", surface) : nullptr;
        // Each of these ends in an empty answer while the dialog is still invisible, so the user
        // sees nothing flash up.
        if (!viewfinder || !viewfinder->property("available").toBool() || !folder_.isValid()) {
            cancel();
            return;
        }
        setVisible(true);
        viewfinder->setSize(surface->size());
        // Connected by name, as the item is known here only as a QQuickItem. Queued, so the slot
        // runs after the viewfinder has finished emitting.
        connect(viewfinder, SIGNAL(captured(QString)), this, SLOT(captured(QString)), Qt::QueuedConnection);

        const QRectF frame = centredIn({0, surface->bottom(), width(), footer}, {barHeight(), barHeight()});
        auto* shutter = named(place<Bitmap>(frame, drawShutter(frame.width())), "shutter");
        shutter->setAccessible(QAccessible::Button, shutterName_);
        listeners.onTap(shutter, [this, viewfinder] {
            QMetaObject::invokeMethod(viewfinder, "capture", Q_ARG(QVariant, folder_.filePath("photo.jpg")));
        });
    }

    QString shutterName_;
    /// The library hands a photo over only as a file; this keeps it out of the user's own pictures.
    QTemporaryDir folder_;
};

} // namespace

void Camera::request(ListenerSet& owner, const Texts& texts, Done done)
{
    PhotoDialog::open(owner, std::make_unique<ViewfinderDialog>(texts), std::move(done));
}

#include "Camera.moc"
