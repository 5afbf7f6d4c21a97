/*
 * Turns, crops and re-encodes test pictures, and puts a multipart body together. Results are
 * checked by decoding them again or by comparing exact bytes, with damaged input next to intact
 * input.
 */
#include "utils/PhotoProcessing.h"
#include "platform/imaging/JpegFile.h"
#include "platform/net/MultipartForm.h"
#include "support/TestPhotos.h"

#include <QBuffer>

#include <gmock/gmock.h>

TEST(PhotoProcessing, AllEightOrientationsComeOutUpright)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const ProcessedPhoto photo = processPhoto(testPhoto({300, 200}, orientation, orientation % 2), {60, 60});
        EXPECT_TRUE(isUpright(photo.jpeg, {300, 200})) << orientation;
        // A 300 by 200 photo fitted into 60 by 60 keeps its proportions: 60 by 40.
        EXPECT_EQ(photo.preview.size(), QSize(60, 40));
    }
}

TEST(PhotoProcessing, BadFilesGiveNoPhotoAndBrokenExifAnUnturnedOne)
{
    const QByteArray good = testPhoto({400, 300}, 6);
    for (const QByteArray& bad : {QByteArray(), QByteArray("no picture"), good.left(good.size() - 300), good.left(20)})
        EXPECT_TRUE(processPhoto(bad, {60, 60}).isNull()) << bad.size();

    // The directory's offset, and then its number of entries, point far outside the file.
    const qsizetype tiff = good.indexOf("MM");
    // The offset sits four bytes behind the "MM" mark. With it broken, the photo is kept as
    // stored, 300 by 400, instead of turned to 400 by 300.
    EXPECT_EQ(QImage::fromData(processPhoto(QByteArray(good).replace(tiff + 4, 2, "\x7f\xff"), {60, 60}).jpeg).size(),
              QSize(300, 400));
    EXPECT_EQ(JpegFile::orientation(QByteArray(good).replace(tiff + 8, 4, "\xff\xff\xff\xff")), 0);
}

TEST(PhotoProcessing, TransparencyBecomesWhiteAndAWhiteMarginGoes)
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // Two transparent corners in a white picture span 59 - 10 + 1 = 50 columns and 49 - 20 + 1 =
    // 30 rows. The margin has to be measured while they still differ from white.
    picture.setPixel(10, 20, 0);
    picture.setPixel(59, 49, 0);
    QBuffer png;
    picture.save(&png, "png");

    const QImage sent = QImage::fromData(processPhoto(png.data(), {60, 60}).jpeg);
    EXPECT_EQ(sent.size(), QSize(50, 30));
    EXPECT_GT(sent.pixelColor(0, 0).lightness(), 250);
}

TEST(PhotoProcessing, A48MegapixelPhotoKeepsItsSize)
{
    const QByteArray file = testPhoto({6000, 8000}, 6);
    EXPECT_TRUE(isUpright(processPhoto(file, {432, 320}).jpeg, {6000, 8000}));
}

TEST(MultipartForm, ABoundaryThatOccursInAPartIsDrawnAgain)
{
    MultipartForm form;
    form.addText("caption", "дом 11");
    form.addFile("image", "0_01.jpg", "image/jpeg", "x22x");
    // "11" occurs in the caption and "22" in the file, so the third draw is used.
    QByteArrayList draws{"11", "22", "33"};

    const auto [type, body] = form.encode([&] { return draws.takeFirst(); });

    EXPECT_EQ(type, "multipart/form-data; boundary=33");
    EXPECT_EQ(body.toStdString(), "--33\r\nContent-Disposition: form-data; name=\"caption\"\r\n\r\nдом 11\r\n"
                                  "--33\r\nContent-Disposition: form-data; name=\"image\"; filename=\"0_01.jpg\"\r\n"
                                  "Content-Type: image/jpeg\r\n\r\nx22x\r\n--33--\r\n");
}
