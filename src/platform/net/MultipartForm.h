#pragma once

#include <QByteArrayList>
#include <QString>

#include <functional>

/// Builds a multipart/form-data body.
class MultipartForm {
public:
    struct Encoded {
        QByteArray contentType;
        QByteArray body;
    };

    /// Written as UTF-8.
    void addText(const QByteArray& name, const QString& value);
    void addFile(const QByteArray& name, const QByteArray& fileName, const QByteArray& type, const QByteArray& bytes);

    /// Draws boundaries until one occurs in no part.
    Encoded encode(const std::function<QByteArray()>& drawBoundary = randomBoundary) const;

private:
    static QByteArray randomBoundary();

    QByteArrayList parts_;
};
