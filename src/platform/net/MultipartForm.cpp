/*
 * Keeps each field as a finished part, its headers, a blank line and its content, and puts the
 * boundary lines around them only on encoding, when all the content it must not occur in is known.
 */
#include "platform/net/MultipartForm.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Has no line end, so that a file's name can follow on the same line.
QByteArray disposition(const QByteArray& name)
{
    return "Content-Disposition: form-data; name=\"" + name + '"';
}

} // namespace

void MultipartForm::addText(const QByteArray& name, const QString& value)
{
    parts_.append(disposition(name) + "\r\n\r\n" + value.toUtf8());
}

void MultipartForm::addFile(const QByteArray& name, const QByteArray& fileName, const QByteArray& type,
                            const QByteArray& bytes)
{
    parts_.append(disposition(name) + "; filename=\"" + fileName + "\"\r\nContent-Type: " + type + "\r\n\r\n" + bytes);
}

MultipartForm::Encoded MultipartForm::encode(const std::function<QByteArray()>& drawBoundary) const
{
    QByteArray boundary = drawBoundary();
    // A new draw is checked against all parts again, headers included. The source must be able to
    // vary, or a clash would repeat forever.
    while (std::ranges::any_of(parts_, [&](const QByteArray& part) { return part.contains(boundary); }))
        boundary = drawBoundary();

    QByteArray body;
    for (const QByteArray& part : parts_)
        body.append("--" + boundary + "\r\n").append(part).append("\r\n");
    return {"multipart/form-data; boundary=" + boundary, body.append("--" + boundary + "--\r\n")};
}

QByteArray MultipartForm::randomBoundary()
{
    return QByteArray::number(QRandomGenerator::global()->bounded(100'000'001));
}
